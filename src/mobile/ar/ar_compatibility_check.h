#pragma once

#include "engine/devices/ar_session.h"
#include "engine/scene/node.h"

/// Asks augmented reality whether this device can run it, and says what it answered. It sits on a node of the scene.
class ARCompatibilityCheck final : public Engine::Component {
public:
    /// The answer, once for each check.
    Engine::Observable<Engine::ArAvailability> ArAvailability() const { return _availability; }
    /// Answers on a later frame.
    void StartCheck();

private:
    Engine::Task<> Check();

    Engine::Subject<Engine::ArAvailability> _availability;
};
