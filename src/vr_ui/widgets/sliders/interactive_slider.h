#pragma once

#include "vr_ui/widgets/sliders/stepping_widget.h"

namespace Views::UI {

/// Steps a slider towards the held point.
class InteractiveSlider final : public SteppingWidget {
public:
    explicit InteractiveSlider(Setup setup) : SteppingWidget(std::move(setup)) {}
};

/// Steps a scroll bar towards the held point, but takes no step that would lead well beyond an end.
class InteractiveScrollBar final : public SteppingWidget {
public:
    explicit InteractiveScrollBar(Setup setup) : SteppingWidget(std::move(setup)) {}

    Engine::Ref<Engine::Ui::ScrollBar> ScrollBar() const { return Slider().As<Engine::Ui::ScrollBar>(); }

private:
    bool MayStepTo(float value) const override { return value >= -0.01f && value <= 1.01f; }
};

} // namespace Views::UI
