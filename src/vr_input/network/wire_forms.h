#pragma once

#include "engine/net/wire.h"
#include "vr_input/controllers/controller_info.h"
#include "vr_input/interaction/interaction_model.h"

// How this folder's records travel between the members of a room.

inline auto WireFields(ControllerInfo& info) {
    return std::tie(info.controllerType, info.handedness, info.model);
}

namespace Models {

inline auto WireFields(SerializableObject& entry) {
    return std::tie(entry.Id, entry.Parent, entry.Position, entry.Rotation, entry.Scale);
}

inline auto WireFields(InteractionModel& model) {
    return std::tie(model.MovedObjects);
}

} // namespace Models
