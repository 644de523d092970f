#pragma once

#include "engine/scene/node.h"

namespace Views {
class IPickable;
}

namespace Models {

/// Where one moved item is.
struct SerializableObject {
    static constexpr std::uint32_t NoParent = 0xFFFFFFFF;
    static SerializableObject Of(const Views::IPickable& item);

    std::uint32_t Id = 0;
    std::uint32_t Parent = NoParent; ///< The interactive object that it hangs under.
    Engine::Vec3 Position;           ///< In the world, like the rotation.
    Engine::Quat Rotation;
    Engine::Vec3 Scale{1}; ///< Relative to the parent.

    bool operator==(const SerializableObject&) const = default;
};

/// The snapshot of the items that are away from their places, for save slots and for those who join a room.
struct InteractionModel {
    /// Throws `std::invalid_argument`, saying what is wrong. A missing array is an empty one.
    static InteractionModel FromJson(std::string_view line);
    /// One line.
    std::string ToJson() const;

    std::vector<SerializableObject> MovedObjects;

    bool operator==(const InteractionModel&) const = default;
};

} // namespace Models
