#pragma once

#include "engine/devices/input.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/text.h"

/// A bare text box on the screen that collects what is typed on the system's keyboard.
class KeyBoard final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> text, placeholder; ///< Each on a node of its own.
    };
    explicit KeyBoard(Setup setup) : _setup(std::move(setup)) {}

    /// Opens it or closes it. While open, the keys type and do nothing else.
    void OpenKeyBoard();
    bool IsOpen() const { return _capture != nullptr; }
    const Engine::Ref<Engine::Ui::Text>& Text() const { return _setup.text; }
    void SetText(Engine::Ref<Engine::Ui::Text> text) { _setup.text = std::move(text); }

private:
    void OnFrame() override;
    void OnDisable() override { _capture.reset(); }

    Setup _setup;
    Engine::Input::TextCapture _capture;
};
