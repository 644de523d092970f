#pragma once

#include "engine/scene/node.h"

namespace Engine {
class Collider;
}

namespace Utils {

class TriggerableEventSender;

/// A component that is told when a sender touches the collider on its node, which is `other`.
class ITriggerable {
public:
    virtual ~ITriggerable() = default;
    virtual void HandleTriggerStay(Engine::Collider& other, TriggerableEventSender& source) = 0;
    virtual void HandleTriggerExit(Engine::Collider& other, TriggerableEventSender& source) = 0;
    virtual void HandleTriggerEnter(Engine::Collider& other, TriggerableEventSender& source) = 0;
};

/// Passes the contacts of its node's collider on to whatever it touches. It goes on the thing that moves.
class TriggerableEventSender final : public Engine::Component {
    void OnCreate() override;
};

} // namespace Utils
