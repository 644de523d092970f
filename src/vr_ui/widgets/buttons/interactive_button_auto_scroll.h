#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"

namespace UI {

/// A button for an answer: its long label scrolls sideways under the pointer, and can show right or wrong.
/// It never turns grey.
class InteractiveButtonAutoScroll final : public Views::UI::InteractiveMenuButton {
public:
    struct Setup {
        InteractiveMenuButton::Setup button;
        Ref<Ui::ScrollView> scrollRect;
        Seconds scrollTime = 10s;
        Ref<Ui::Text> text2, text3;
        Color correctColor = Colors::Green, incorrectColor = Colors::Red;
    };
    explicit InteractiveButtonAutoScroll(Setup setup) : InteractiveMenuButton(setup.button), _setup(std::move(setup)) {}

    const Ref<Ui::Text>& Text2() const { return _setup.text2; }
    const Ref<Ui::Text>& Text3() const { return _setup.text3; }
    void ResetPosition();
    void SetColor(Color color) { Text()->SetColor(color); }
    void SetResultColor(bool correct) { SetColor(correct ? _setup.correctColor : _setup.incorrectColor); }
    void SetVisual() override {}

private:
    void OnFirstFrame() override;
    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;

    Setup _setup;
    Tween _scroll;
};

} // namespace UI
