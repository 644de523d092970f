#pragma once

#include "foundation/lifetime/disposable_behaviour.h"

namespace UI {
class InteractiveButtonAutoScroll;
}

namespace Testing {

/// Beside the key of an option, or of a row of results, whose number it knows. An option answers the question on a
/// click, and then shows whether that was right.
class TestAnswerButton final : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Ref<UI::InteractiveButtonAutoScroll> toggleScroll;
        /// Whether a click answers; off on rows of results.
        bool initOnLoad = true;
    };
    explicit TestAnswerButton(Setup setup) : _setup(std::move(setup)) {}

    /// The option's slot, or the row's number.
    int Index = 0;
    UI::InteractiveButtonAutoScroll& ToggleScroll() const { return *_setup.toggleScroll; }
    /// Scrolls the label back to its start.
    void SetText(const std::string& text);
    /// White again.
    void TurnOffToggle();
    void SetInteractable(bool interactable);
    void SetShown(bool shown);

private:
    void OnFirstFrame() override;

    Setup _setup;
};

} // namespace Testing
