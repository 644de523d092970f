#pragma once

#include "engine/ui/graphics/text.h"
#include "vr_ui/widgets/sliders/stepping_widget.h"

namespace Views::UI {

/// Steps a slider or a scroll bar towards the held point, and can show its value as a percentage.
class InteractiveScroller final : public SteppingWidget {
public:
    explicit InteractiveScroller(Setup setup, Engine::Ref<Engine::Ui::Text> valueText = {});

    void MoveHandleTo(float value);
    void MoveHandle(float change);
    void SetValueWithoutNotify(float value);
    bool InRange() const;

private:
    /// Along the slider only.
    float Distance(Engine::Vec3 offset) const override {
        return std::abs(glm::dot(offset, Slider()->WorldDirection()));
    }
    void ShowValue();

    Engine::Ref<Engine::Ui::Text> _valueText;
};

} // namespace Views::UI
