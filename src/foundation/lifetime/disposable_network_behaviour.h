#pragma once

#include "engine/net/behaviour.h"
#include "engine/scene/node.h"

/// A networked component that lets go of its subscriptions when it is destroyed, when the program quits, or earlier on
/// request; whatever it subscribes to after that ends at once.
class DisposableNetworkBehaviour : public Engine::Net::Behaviour {
public:
    virtual void Dispose() { Disposable().Dispose(); }

private:
    void OnQuit() final { Disposable().Dispose(); }
};
