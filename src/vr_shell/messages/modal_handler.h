#pragma once

#include "engine/engine.h"

namespace Engine::Ui {
class Text;
}

namespace Utils {

/// A message that pops up before the user's eyes, and goes by itself. It lives on an unscaled node that holds the
/// panel.
class ModalHandler final : public Component {
public:
    struct Setup {
        Ref<Ui::Text> content; ///< The first text below its node, if empty.
    };
    explicit ModalHandler(Setup setup = {}) : _content(setup.content) {}

    /// `text` is a localization key unless `isTextValue`. It takes the place of a message that shows or is going.
    void ShowModal(const std::string& text, bool isTextValue, Seconds time);
    void HideModal();

private:
    void OnCreate() override;

    Ref<Ui::Text> _content;
    SerialDisposable _hideTimer;
    Tween _scaling;
};

} // namespace Utils
