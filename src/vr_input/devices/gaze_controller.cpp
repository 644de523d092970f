/*
 * Times how long the gaze stays on one thing, starting again at each change and reporting the
 * thing after a full run.
 */
#include "vr_input/devices/gaze_controller.h"

#include "vr_input/mapping/controller_mapping.h"

using namespace Engine;

namespace Controllers {

void GazeController::InitRx() {
    PointedInteractiveObject()
        .Where([this] { return Enabled(); })
        .Subscribe([this](const Ref<Views::IGazeable>& item) { LookedAt(item); })
        .AddTo(Disposable());
}

void GazeController::LookedAt(const Ref<Views::IGazeable>& item) {
    // The old tween goes first, so that it cannot report a thing that is no longer looked at.
    _waiting.Kill();
    _progress.SetValue(0);
    if (!item) return;
    _waiting = TweenFloat(*this, 0, 1, _delay, [this](float progress) { _progress.SetValue(progress); });
    _waiting.OnComplete([this, item] { _onLongGaze.OnNext(item); });
}

} // namespace Controllers
