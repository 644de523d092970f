/*
 * Moves a slider's handle from code and writes its value into an optional label as a whole
 * percentage of the maximum. Notified changes reach ShowValue through the constructor's
 * subscription, while a silent one has to call it directly. Without a slider nothing moves and
 * InRange is false.
 */
#include "vr_ui/widgets/sliders/interactive_scroller.h"

using namespace Engine;

namespace Views::UI {

InteractiveScroller::InteractiveScroller(Setup setup, Ref<Ui::Text> valueText)
    : SteppingWidget(std::move(setup)), _valueText(std::move(valueText)) {
    if (!Slider())
        Log::Error("Slider or ScrollBar component need to be attached to the same object as InteractiveScroller");
    OnValueChangedAsObservable().Subscribe([this] { ShowValue(); }).AddTo(Disposable());
    // The stream carries changes only, so the starting value is shown here.
    ShowValue();
}

void InteractiveScroller::MoveHandleTo(float value) {
    if (Slider()) Slider()->SetValue(value);
}

void InteractiveScroller::MoveHandle(float change) {
    if (Slider()) MoveHandleTo(Slider()->Value() + change);
}

void InteractiveScroller::SetValueWithoutNotify(float value) {
    if (Slider()) Slider()->SetValue(value, Ui::Notify::No);
    ShowValue();
}

bool InteractiveScroller::InRange() const {
    return Slider() && Slider()->Value() >= Slider()->MinValue() && Slider()->Value() <= Slider()->MaxValue();
}

void InteractiveScroller::ShowValue() {
    // The maximum is the divisor below, so 0 is left out; 30 of 40 reads 75.
    if (!_valueText || !Slider() || Slider()->MaxValue() == 0) return;
    // Steps of 0.05 add up to 0.5999999, which must not read 59.
    _valueText->SetText(std::to_string(int(Slider()->Value() / Slider()->MaxValue() * 100 + 1e-3f)));
}

} // namespace Views::UI
