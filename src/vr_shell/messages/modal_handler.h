#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace Engine::Ui {
class Text;
}

namespace Utils {

/// A message that pops up before the user's eyes, and goes by itself. It lives on an unscaled node that holds the
/// panel.
class ModalHandler final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> content; ///< The first text below its node, if empty.
    };
    explicit ModalHandler(Setup setup = {}) : _content(setup.content) {}

    /// `text` is a localization key unless `isTextValue`. It takes the place of a message that shows or is going.
    void ShowModal(const std::string& text, bool isTextValue, Engine::Seconds time);
    /// Until it is hidden, or another takes its place; below the line of sight.
    void ShowModal(const std::string& text, bool isTextValue);
    void HideModal();

private:
    void OnCreate() override;
    void Show(const std::string& text, bool isTextValue, float drop);

    Engine::Ref<Engine::Ui::Text> _content;
    Engine::SerialDisposable _hideTimer;
    Engine::Tween _scaling;
};

} // namespace Utils
