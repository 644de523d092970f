#pragma once

#include "engine/scene/node.h"

/// Names the place on a controller where the radial menu goes.
class VrMenu final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> radialMenu;
    };
    explicit VrMenu(Setup setup) : _setup(std::move(setup)) {}

    Engine::Ref<Engine::Node> RadialMenuPosition() const { return _setup.radialMenu; }

private:
    Setup _setup;
};
