#pragma once

#include "engine/devices/xr_state.h"
#include "engine/scene/node.h"
#include "vr_input/controllers/controller_model_container.h"

namespace Controllers {

/// Shows the model that belongs to a headset and a hand, below its node. The ray starts 0.1 ahead of the model's child
/// that has "laser_begin" in its name, and the radial menu sits over the part that has "stick" in its.
class ControllerHelper final : public Engine::Component {
public:
    struct Setup {
        HandedTemplate quest2, rift, questAndRiftS;
    };
    explicit ControllerHelper(Setup setup) : _setup(std::move(setup)) {}

    /// Builds it on first use.
    Engine::Node& GetControllerObjectForSystemHeadsetType(Engine::HeadsetKind headset, ControllerHandedness hand);

private:
    Setup _setup;
    Engine::Ref<Engine::Node> _model;
};

} // namespace Controllers
