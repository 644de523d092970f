#pragma once

#include "engine/scene/node.h"

class VrRaycast;

/// Turns its node, which sits at the camera, towards the mouse. What the mouse has grabbed hangs below it, and so stays
/// under the cursor at the distance that it had.
class MouseCarrier final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<VrRaycast> pointer;
    };
    explicit MouseCarrier(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnLateFrame() override;

    Setup _setup;
};
