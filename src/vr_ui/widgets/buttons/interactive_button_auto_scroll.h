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
        Engine::Ref<Engine::Ui::ScrollView> scrollRect;
        Engine::Seconds scrollTime{10};
        Engine::Ref<Engine::Ui::Text> text2, text3;
        Engine::Color correctColor = Engine::Colors::Green, incorrectColor = Engine::Colors::Red;
    };
    explicit InteractiveButtonAutoScroll(Setup setup) : InteractiveMenuButton(setup.button), _setup(std::move(setup)) {}

    const Engine::Ref<Engine::Ui::Text>& Text2() const { return _setup.text2; }
    const Engine::Ref<Engine::Ui::Text>& Text3() const { return _setup.text3; }
    void ResetPosition();
    void SetColor(Engine::Color color) { Text()->SetColor(color); }
    void SetResultColor(bool correct) { SetColor(correct ? _setup.correctColor : _setup.incorrectColor); }
    void SetVisual() override {}

private:
    void OnFirstFrame() override;
    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;

    Setup _setup;
    Engine::Tween _scroll;
};

} // namespace UI
