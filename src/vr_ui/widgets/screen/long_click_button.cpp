/*
 * Times each accepted press, and reports it if the time runs out before a release or disabling
 * clears the timer.
 */
#include "vr_ui/widgets/screen/long_click_button.h"

#include "engine/reactive/frame_streams.h"

using namespace Engine;

void LongClickButton::OnPointerDown(Ui::PointerEventData& pointer) {
    Button::OnPointerDown(pointer);
    // Assigning to `_hold` also drops a timer left from an earlier press.
    if (Accepts(pointer)) _hold = Timer(_requiredHoldTime).Subscribe([this] { _longClick.OnNext(); });
}

void LongClickButton::OnPointerUp(Ui::PointerEventData& pointer) {
    Button::OnPointerUp(pointer);
    ResetImg();
}

void LongClickButton::OnDisable() {
    Button::OnDisable();
    ResetImg();
}
