/*
 * The subscription begins with the toggle's present value, so the image is right before the first
 * change.
 */
#include "vr_ui/widgets/feedback/sprie_swap_depend_on_toggle.h"

using namespace Engine;

void SprieSwapDependOnToggle::OnFirstFrame() {
    _setup.toggle->OnValueChangedAsObservable()
        .StartWith(_setup.toggle->IsOn())
        .Subscribe([this](bool on) { _setup.image->SetSprite(on ? _setup.onSprite : _setup.offSprite); })
        .AddTo(Disposable());
}
