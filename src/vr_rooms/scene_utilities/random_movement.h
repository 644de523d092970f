#pragma once

#include "engine/scene/component.h"

/// Bobs its node up by 0.2 and down again, for ever, from the moment it is made: a mark that hovers, so that it is
/// seen. It sets the node's local position outright, so it belongs on a node of its own.
class RandomMovement final : public Engine::Component {
private:
    void OnCreate() override;
};
