/*
 * Turns a held point into single steps of a slider, and fades a highlight image between two
 * colours. Each OnHold call moves the value by one step at most, so the handle closes in over
 * repeated calls. Subclasses narrow this through Distance and MayStepTo.
 */
#include "vr_ui/widgets/sliders/stepping_widget.h"

using namespace Engine;

namespace Views::UI {
namespace {

constexpr float CloseEnough = 0.002f;

} // namespace

SteppingWidget::SteppingWidget(Setup setup) : _setup(std::move(setup)) {
    if (!_setup.slider) _setup.slider = GetNode().Get<Ui::Slider>();
    // Needs the slider settled above, since the fallback image comes from it.
    if (!_setup.highlightImage && _setup.slider) _setup.highlightImage = _setup.slider->TargetGraphic();
    if (_setup.highlightImage) _originalColor = _setup.highlightImage->GetColor();
}

Observable<float> SteppingWidget::OnValueChangedAsObservable() const {
    return Slider() ? Slider()->ValueChanged() : Observable<float>();
}

void SteppingWidget::OnHold(Vec3 point) {
    if (!Slider() || !Slider()->HandleRect()) return;
    Ui::Slider& slider = *Slider();
    const Vec3 offset = point - slider.HandleRect()->WorldCenter();
    if (Distance(offset) <= CloseEnough) return;
    const float from = slider.Value();
    const float to = from + (glm::dot(offset, slider.WorldDirection()) < 0 ? -_setup.step : _setup.step);
    if (!MayStepTo(to)) return;

    // The step is tried in silence, so that listeners never hear of one that overshoots and is taken back.
    slider.SetValue(to, Ui::Notify::No);
    // On a track of length 1 with the handle at 0.50, a point at 0.52 refuses a step of 0.05 (0.03
    // left instead of 0.02), and one at 0.53 takes it. A handle that did not move leaves equal
    // distances and is refused too.
    const bool overshoots = Distance(point - slider.HandleRect()->WorldCenter()) >= Distance(offset);
    // Going back first makes the final SetValue a change from the old value, which listeners then
    // hear.
    slider.SetValue(from, Ui::Notify::No);
    if (!overshoots) slider.SetValue(to);
}

void SteppingWidget::TintTo(Color color) {
    if (!_setup.highlightImage) return;
    _tint.Kill();
    _tint = Ui::TweenColor(*_setup.highlightImage, color, _setup.animationTime);
}

} // namespace Views::UI
