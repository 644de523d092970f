#pragma once

#include "engine/engine.h"

/// Names the place on a controller where the radial menu goes.
class VrMenu final : public Component {
public:
    struct Setup {
        Ref<Node> radialMenu;
    };
    explicit VrMenu(Setup setup) : _setup(std::move(setup)) {}

    Ref<Node> RadialMenuPosition() const { return _setup.radialMenu; }

private:
    Setup _setup;
};
