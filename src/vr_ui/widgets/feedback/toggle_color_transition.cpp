#include "vr_ui/widgets/feedback/toggle_color_transition.h"

#include "engine/reactive/frame_streams.h"
#include "engine/ui/graphics/graphic.h"

using namespace Engine;

namespace VR::UI {

void ToggleColorTransition::OnFirstFrame() {
    // Watched, since a toggle can also be set without notice.
    Watch(*_setup.toggle, [this] { return _setup.toggle->IsOn(); })
        .Subscribe([this, original = _setup.toggle->TargetGraphic()->GetColor()](bool on) {
            _tween.Kill();
            _tween = Ui::TweenColor(*_setup.toggle->TargetGraphic(), on ? _setup.isOnColor : original, _setup.duration);
        })
        .AddTo(Disposable());
}

} // namespace VR::UI
