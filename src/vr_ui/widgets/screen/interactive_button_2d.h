#pragma once

#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"

namespace UI {

/// A base for screen buttons with behaviour of their own; by itself it only shows and hides the button's graphics.
class InteractiveButton2D : public Engine::Component {
public:
    explicit InteractiveButton2D(Engine::Ref<Engine::Ui::Button> button = {}) : _button(std::move(button)) {}

    virtual void OnButtonClick() {}
    virtual void SetVisual() {}
    virtual void OnClick() {}
    void SetGraphicsVisibility(bool visible);

protected:
    void OnFirstFrame() override;

private:
    Engine::Ref<Engine::Ui::Button> _button;
};

} // namespace UI
