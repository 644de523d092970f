#pragma once

#include "engine/devices/input.h"
#include "engine/engine.h"
#include "engine/ui/graphics/text.h"

/// A bare text box on the screen that collects what is typed on the system's keyboard.
class KeyBoard final : public Component {
public:
    struct Setup {
        Ref<Ui::Text> text, placeholder; ///< Each on a node of its own.
    };
    explicit KeyBoard(Setup setup) : _setup(std::move(setup)) {}

    /// Opens it or closes it. While open, the keys type and do nothing else.
    void OpenKeyBoard();
    bool IsOpen() const { return _capture != nullptr; }
    const Ref<Ui::Text>& Text() const { return _setup.text; }
    void SetText(Ref<Ui::Text> text) { _setup.text = std::move(text); }

private:
    void OnFrame() override;
    void OnDisable() override { _capture.reset(); }

    Setup _setup;
    Input::TextCapture _capture;
};
