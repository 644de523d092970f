#pragma once

#include "engine/engine.h"
#include "engine/ui/controls/button.h"

namespace UI {

/// A base for screen buttons with behaviour of their own; by itself it only shows and hides the button's graphics.
class InteractiveButton2D : public Component {
public:
    explicit InteractiveButton2D(Ref<Ui::Button> button = {}) : _button(std::move(button)) {}

    virtual void OnButtonClick() {}
    virtual void SetVisual() {}
    virtual void OnClick() {}
    void SetGraphicsVisibility(bool visible);

protected:
    void OnFirstFrame() override;

private:
    Ref<Ui::Button> _button;
};

} // namespace UI
