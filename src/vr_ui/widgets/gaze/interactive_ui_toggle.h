#pragma once

#include "engine/ui/controls/toggle.h"
#include "vr_ui/widgets/gaze/interactive_ui_base_object.h"

namespace UI {

/// Keeps an outline in step with an engine toggle: full while it is on, and half under the pointer.
class InteractiveUIToggle final : public Views::InteractiveUIBaseObject {
public:
    struct Setup {
        InteractiveUIBaseObject::Setup base;
        float gazeAlpha = 0.5f;
        Engine::Seconds gazeTimer{0.5};
    };
    explicit InteractiveUIToggle(Setup setup) : InteractiveUIBaseObject(setup.base), _setup(std::move(setup)) {}

    Engine::Ui::Toggle& Toggle();

    /// The engine toggle is flipped by the submit event that the pointer sends next.
    void OnClick() override;
    void OnDoubleClick() override;
    void SetSpecificUISkin(Engine::Color colour) override;
    void ClickAnimation() override { OutlineClickAnimation(); }

private:
    void OnFirstFrame() override;
    void OnGazeOnFirst() override { ShowGaze(true); }
    void OnGazeOffLast() override { ShowGaze(false); }
    void ShowGaze(bool on);
    void ShowSelected(bool selected);

    Setup _setup;
    bool _toggleSelected = false;
};

} // namespace UI
