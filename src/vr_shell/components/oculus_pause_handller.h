#pragma once

#include "foundation/lifetime/disposable_behaviour.h"

/// Freezes the application while the headset is off or shows the system's menu. Each headset scene has one.
/// The time scale itself is the flag, so a pause outlasts a change of scene.
class OculusPauseHandller final : public DisposableBehaviour {
    void OnFrame() override;
    static void SetRunning(bool running);
};
