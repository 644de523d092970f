#pragma once

#include "engine/reactive/subject.h"
#include "engine/ui/controls/slider.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

namespace Views::UI {

/// The base of the widgets that, while held, step a slider or scroll bar towards the held point, once a physics step.
/// They light up while pointed at or touched.
class SteppingWidget : public InteractiveUIElement {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Slider> slider;          ///< Or a scroll bar. The node's own if not set.
        Engine::Ref<Engine::Ui::Graphic> highlightImage; ///< The slider's target graphic if not set.
        Engine::Color highlightColor{0.1921569f, 0.972549f, 0.7450981f};
        Engine::Seconds animationTime{0.5};
        float step = 0.05f;
    };

    const Engine::Ref<Engine::Ui::Slider>& Slider() const { return _setup.slider; }
    /// Changes only.
    Engine::Observable<float> OnValueChangedAsObservable() const;
    void OnHold(Engine::Vec3 point) override;

protected:
    explicit SteppingWidget(Setup setup);

    /// How far the handle is from the held point, given the way from one to the other.
    virtual float Distance(Engine::Vec3 offset) const { return glm::length(offset); }
    virtual bool MayStepTo(float /*value*/) const { return true; }

private:
    void OnGazeOnFirst() final { TintTo(_setup.highlightColor); }
    void OnGazeOffLast() final { TintTo(_originalColor); }
    void OnTouchOnFirst() final { TintTo(_setup.highlightColor); }
    void OnTouchOffLast() final { TintTo(_originalColor); }
    void TintTo(Engine::Color color);

    Setup _setup;
    Engine::Color _originalColor = Engine::Colors::White;
    Engine::Tween _tint;
};

} // namespace Views::UI
