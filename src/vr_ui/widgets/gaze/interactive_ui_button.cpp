/*
 * Passes a pointer click on to the engine button, after the base class has notified its own
 * subscribers and played the sound. The label is looked up on the first frame, and gaze fades it.
 */
#include "vr_ui/widgets/gaze/interactive_ui_button.h"

#include "engine/ui/controls/button.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace UI {

void InteractiveUIButton::OnEnable() {
    if (!_setup.fadeOnEnable || !Base().gazeOutline) return;
    Base().gazeOutline->SetAlpha(0.5f);
    // By default the outline is gone 2.5 s after enabling: 2 s of waiting and 0.5 s of fading.
    FadeOutline(0, _setup.gazeTimer).SetDelay(2s);
}

void InteractiveUIButton::OnFirstFrame() {
    InteractiveUIBaseObject::OnFirstFrame();
    if (_setup.animateText) _text = GetNode().GetInChildren<Ui::Text>();
}

void InteractiveUIButton::OnGazeOnFirst() {
    GazeAnimation(true);
    if (_text) Ui::TweenFade(*_text, 1, _setup.gazeTimer);
}

void InteractiveUIButton::OnGazeOffLast() {
    GazeAnimation(false);
    if (_text) Ui::TweenFade(*_text, 0.1f, 0.5s);
}

void InteractiveUIButton::OnClick() {
    InteractiveUIBaseObject::OnClick();
    ClickAnimation();
    if (const auto button = Base().uiElement.As<Ui::Button>()) button->Click();
}

} // namespace UI
