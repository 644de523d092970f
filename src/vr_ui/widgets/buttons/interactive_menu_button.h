#pragma once

#include "engine/ui/graphics/text.h"
#include "vr_ui/widgets/base/interactive_ui_menu_element.h"

namespace Views::UI {

/// The ordinary menu key: it lights up under the pointer, flashes and punches on a click, and is grey while locked.
class InteractiveMenuButton : public InteractiveUiMenuElement {
public:
    struct Setup {
        InteractiveUiMenuElement::Setup key;
        Engine::Ref<Engine::Ui::Text> text;
        Engine::Color highlightColor = Engine::Colors::White; ///< Of the content image.
    };
    explicit InteractiveMenuButton(Setup setup);

    const Engine::Ref<Engine::Ui::Text>& Text() const { return _text; }

    void OnClick() override;
    void SetVisual() override;

protected:
    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;

private:
    void TintTo(Engine::Color color);
    void Flash();

    Engine::Ref<Engine::Ui::Text> _text;
    Engine::Color _highlightColor, _originalContentColor;
    Engine::Tween _tint, _flash;
};

} // namespace Views::UI
