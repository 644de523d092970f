#pragma once

#include "engine/ui/graphics/text.h"
#include "vr_ui/widgets/base/interactive_ui_menu_element.h"

namespace Views::UI {

/// The ordinary menu key: it lights up under the pointer, flashes and punches on a click, and is grey while locked.
class InteractiveMenuButton : public InteractiveUiMenuElement {
public:
    struct Setup {
        InteractiveUiMenuElement::Setup key;
        Ref<Ui::Text> text;
        Color highlightColor = Colors::White; ///< Of the content image.
    };
    explicit InteractiveMenuButton(Setup setup);

    const Ref<Ui::Text>& Text() const { return _text; }

    void OnClick() override;
    void SetVisual() override;

protected:
    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;

private:
    void TintTo(Color color);
    void Flash();

    Ref<Ui::Text> _text;
    Color _highlightColor, _originalContentColor;
    Tween _tint, _flash;
};

} // namespace Views::UI
