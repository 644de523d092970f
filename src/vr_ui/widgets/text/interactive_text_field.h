#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/text.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

namespace Views::UI {

/// A read-only text that a stick scrolls, and that glides on when the stick is let go.
class InteractiveTextField : public InteractiveUIElement {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> contentText;      ///< The first below its node if not set.
        Engine::Ref<Engine::Ui::ScrollView> scrollRect; ///< Without one it does not scroll.
        float force = 100;                              ///< Of the glide.
        float sensitivity = 0.01f;
    };
    explicit InteractiveTextField(Setup setup) : _setup(std::move(setup)) {}

    Engine::Ui::Text& Content();
    bool Scrollable() const { return bool(_setup.scrollRect); }

    /// From the top, fading in.
    virtual void SetContent(std::string text);
    /// On a new line; dropped once the text is longer than 3000 characters.
    void AppendContent(const std::string& text);
    virtual void OnPositionReset();

    void OnScrollStarted() override;
    void OnScroll(Engine::Vec2 value) override;
    void OnScrollCompleted() override;

private:
    Setup _setup;
    Engine::Vec2 _lastScroll;
    Engine::Tween _fade;
};

} // namespace Views::UI
