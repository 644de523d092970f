/*
 * Scrolls the label while the button is gazed at and puts it back to the start when the last gaze
 * leaves. Without a scroll view, only the ordinary button behaviour remains.
 */
#include "vr_ui/widgets/buttons/interactive_button_auto_scroll.h"

using namespace Engine;

namespace UI {

void InteractiveButtonAutoScroll::OnFirstFrame() {
    InteractiveMenuButton::OnFirstFrame();
    ResetPosition();
}

void InteractiveButtonAutoScroll::ResetPosition() {
    if (_setup.scrollRect) _setup.scrollRect->SetHorizontalPosition(0);
    if (Text()) Text()->GetRectTransform().SetAnchoredPosition({});
}

void InteractiveButtonAutoScroll::OnGazeOnFirst() {
    InteractiveMenuButton::OnGazeOnFirst();
    if (!_setup.scrollRect) return;
    Ui::ScrollView& view = *_setup.scrollRect;
    // Starts from the present position but takes the whole `scrollTime`, 10 seconds by default,
    // whatever distance is left.
    _scroll = TweenFloat(view, view.HorizontalPosition(), 1, _setup.scrollTime,
                         [&view](float position) { view.SetHorizontalPosition(position); });
}

void InteractiveButtonAutoScroll::OnGazeOffLast() {
    InteractiveMenuButton::OnGazeOffLast();
    // Stopped before the reset, or the running tween would overwrite the 0.
    _scroll.Kill();
    if (_setup.scrollRect) _setup.scrollRect->SetHorizontalPosition(0);
}

} // namespace UI
