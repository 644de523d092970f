#pragma once

#include "engine/scene/node.h"

namespace Utils {

/// Shows the left or the right form of a controller's model, by the name of the node two above it, and tilts the
/// model's holder.
class ControllerHandednessModelOverride final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> left, right;
    };
    explicit ControllerHandednessModelOverride(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override;

    Setup _setup;
};

} // namespace Utils
