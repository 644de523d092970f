#pragma once

#include "foundation/lifetime/disposable_behaviour.h"

/// Tells the user, in the scene's modal, that the headset's runtime went away and the lesson goes on in the window,
/// until the headset is back, and then that it is. The scene's services own it.
class HeadsetLossNotice final : public DisposableBehaviour {
    void OnCreate() override;
};
