#pragma once

#include "engine/scene/node.h"

/// Hangs the main light's node, from whichever loaded scene has it, under a node of its own scene.
class MainLightReparent final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> lightParent;
        Engine::Vec3 lightRotation;             ///< Local, in degrees.
        std::string mainLightTag = "MainLight"; ///< The node's name.
    };
    explicit MainLightReparent(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override;

    Setup _setup;
};
