#pragma once

#include "engine/scene/node.h"
#include "foundation/lifetime/disposable_behaviour.h"

// clang-format off
namespace Engine::Ui { class Text; }
namespace Views { class GrabableInteractiveItem; }
namespace Views::UI { class InteractiveMenuButton; }
// clang-format on

/// The one bubble before the user's eyes that shows a timed message or asks a question. It belongs to its scene, and is
/// inactive while it has nothing to say. Whatever it shows replaces what it showed, timer and actions included.
class InfoBubleHandler final : public DisposableBehaviour {
public:
    using Action = std::function<void()>;
    struct Setup {
        Engine::Ref<Engine::Ui::Text> infoBubbleContent;
        Engine::Ref<Views::UI::InteractiveMenuButton> yesButton, noButton;
        Engine::Ref<Engine::Node> buttons;                                   ///< Their row, which goes when both do.
        Engine::Ref<Views::GrabableInteractiveItem> grabableInteractiveItem; ///< The node's own if not set.
    };
    explicit InfoBubleHandler(Setup setup);

    /// The scene's, made from the application's template if there is none yet. Empty only without that template.
    static Engine::Ref<InfoBubleHandler> Instance();

    Engine::Ui::Text& TextBubble() const { return *_setup.infoBubbleContent; }

    /// A message without buttons: a localization key, or else a text as it stands. `onExit` follows its time-out.
    void DisplayModalInfoBubble(const std::string& info, Engine::Seconds duration, Action onExit = {});
    /// A text as it stands, with a button for each action given. No always hides the bubble; Yes leaves that to its
    /// action. After `duration`, unless that is 0, `noAction` runs, or without one the bubble hides.
    void DisplayInfoBuble(std::string info, Action yesAction = {}, Action noAction = {},
                          Engine::Seconds duration = Engine::Seconds::zero(), bool displayNoButton = false,
                          std::string yesButtonOverrideText = {});
    void HideInfoBubble();
    /// Escape's answer: No to a question, and away with a message. False when the bubble shows nothing.
    bool Dismiss();

private:
    void OnFirstFrame() override;
    void Show(std::string text, bool yes, bool no);

    Setup _setup;
    Action _yesAction, _noAction;
    Engine::SerialDisposable _timerDisposable;
};
