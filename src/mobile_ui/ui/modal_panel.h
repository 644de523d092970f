#pragma once

#include "engine/scene/node.h"

namespace Engine::Ui {
class Button;
class Text;
} // namespace Engine::Ui

namespace Mobile::UI {

/// One key of the dialog: its word, what it does before the dialog closes, and its colour. A colour of all zeros keeps
/// the key's own.
struct EventButtonDetails {
    std::string Text;
    std::function<void()> Action;
    Engine::Color Color{0, 0, 0, 0};
};

/// Further content that the dialog shows below its text, with keys of its own; it says when it is done.
class IAdditionalModalContent {
public:
    virtual Engine::Observable<> ModalFinished() const = 0;
    virtual Engine::Node& Transform() const = 0;

protected:
    ~IAdditionalModalContent() = default;
};

/// What the dialog shows; every part may be missing.
struct ModalPanelDetails {
    std::optional<std::string> Title, Text;
    std::optional<EventButtonDetails> Button1Details, Button2Details;
    Engine::Ref<IAdditionalModalContent> AdditionalContent;
};

/// The one dialog of the phone's and tablet's screen: a title, a text, up to two keys and perhaps further content, over
/// a background that closes it when tapped. A new display replaces what it showed. Every caller reaches it through
/// `Instance`; it sits on the dialog's canvas node of the scene.
class ModalPanel final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> text, title;
        Engine::Ref<Engine::Ui::Button> button1, button2, backgroundCancelButton;
        Engine::Ref<Engine::Ui::Text> button1Text, button2Text;
        /// The dialog itself, shown while it is open.
        Engine::Ref<Engine::Node> modalPanelObject;
    };
    explicit ModalPanel(Setup setup) : _setup(std::move(setup)) {}

    /// The active one of the loaded scenes; none, with an error, if there is none.
    static Engine::Ref<ModalPanel> Instance();

    void DisplayModalPanel(ModalPanelDetails details);
    /// A text with one key, "Ok", that runs `action` if there is one.
    void DisplayInfo(std::string text, std::function<void()> action = {});
    void ClosePanel();
    bool IsOpen() const;

private:
    void OnFirstFrame() override;
    void SetupButton(Engine::Ui::Button& button, Engine::Ui::Text& buttonText, EventButtonDetails& details,
                     Engine::CompositeDisposable& clicks);
    void ReleaseContent();

    Setup _setup;
    Engine::Ref<IAdditionalModalContent> _additionalContent;
    Engine::SerialDisposable _contentFinished;
    Engine::CompositeDisposable _button1Clicks, _button2Clicks, _backgroundClicks;
    Engine::Color _button1OriginalColor{0, 0, 0, 0}, _button2OriginalColor{0, 0, 0, 0};
};

/// Further content of the common kind: a text and two keys, each of which also finishes it.
class AdditionalContent final : public Engine::Component, public IAdditionalModalContent {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> text;
        Engine::Ref<Engine::Ui::Button> button, button2;
        Engine::Ref<Engine::Ui::Text> buttonText, button2Text;
    };
    explicit AdditionalContent(Setup setup) : _setup(std::move(setup)) {}

    Engine::Observable<> ModalFinished() const override { return _finished; }
    Engine::Node& Transform() const override { return GetNode(); }
    const Engine::Ref<Engine::Ui::Text>& Text() const { return _setup.text; }
    const Engine::Ref<Engine::Ui::Button>& Button() const { return _setup.button; }
    const Engine::Ref<Engine::Ui::Text>& ButtonText() const { return _setup.buttonText; }
    const Engine::Ref<Engine::Ui::Button>& Button2() const { return _setup.button2; }
    const Engine::Ref<Engine::Ui::Text>& Button2Text() const { return _setup.button2Text; }

private:
    void OnCreate() override;

    Setup _setup;
    Engine::Subject<> _finished;
};

} // namespace Mobile::UI
