#pragma once

#include "vr_input/tools/grabable_tool_controller.h"

namespace Engine {
class ParticleEffect;
}

/// An example of a tool: the trigger makes sparks, and the menu button drops it.
class MagicWandTool final : public GrabableToolController {
public:
    struct Setup {
        GrabableToolController::Setup tool;
        Engine::Ref<Engine::ParticleEffect> particleSystem; ///< Optional.
    };
    explicit MagicWandTool(Setup setup)
        : GrabableToolController(std::move(setup.tool)), _particleSystem(std::move(setup.particleSystem)) {}

    void InitGenericController(InteractiveObjectController& controller) override;

private:
    void Boom() const;

    Engine::Ref<Engine::ParticleEffect> _particleSystem;
};
