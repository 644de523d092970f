#pragma once

#include "mobile_ui/ui/modal_panel.h"

namespace Mobile::UI {

/// The three keys of the question whether to rate the application, as a block of the modal panel. Each key says that
/// the question is done; its answer is bound by whoever asks. It sits on the block's node.
class AppRatingAdditionalContent final : public Engine::Component, public IAdditionalModalContent {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Button> button, button2, button3;
        Engine::Ref<Engine::Ui::Text> buttonText, button2Text, button3Text;
    };
    explicit AppRatingAdditionalContent(Setup setup) : _setup(std::move(setup)) {}

    Engine::Ui::Button& Button() const { return *_setup.button; }
    Engine::Ui::Text& ButtonText() const { return *_setup.buttonText; }
    Engine::Ui::Button& Button2() const { return *_setup.button2; }
    Engine::Ui::Text& Button2Text() const { return *_setup.button2Text; }
    Engine::Ui::Button& Button3() const { return *_setup.button3; }
    Engine::Ui::Text& Button3Text() const { return *_setup.button3Text; }

    Engine::Observable<> ModalFinished() const override { return _modalFinished; }
    Engine::Node& Transform() const override { return GetNode(); }
    void InvokeModalFinished() { _modalFinished.OnNext(); }

private:
    void OnCreate() override;

    Setup _setup;
    Engine::Subject<> _modalFinished;
};

} // namespace Mobile::UI
