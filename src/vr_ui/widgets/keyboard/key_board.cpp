/*
 * Applies each frame's keystrokes to the text, in order, and shows the placeholder in its stead
 * while it is empty.
 */
#include "vr_ui/widgets/keyboard/key_board.h"

#include "engine/engine.h"
#include "engine/text/utf8.h"

using namespace Engine;

void KeyBoard::OpenKeyBoard() {
    // Holding the capture is what being open means; letting go of it closes.
    _capture = IsOpen() ? nullptr : Service<Input>().CaptureText();
}

void KeyBoard::OnFrame() {
    std::string text = _setup.text->GetText();
    _setup.placeholder->GetNode().SetActive(text.empty());
    _setup.text->GetNode().SetActive(!text.empty());
    for (const Keystroke& keystroke : Service<Input>().Typed()) {
        if (keystroke.key == KeyCode::Backspace) Utf8::PopBack(text);
        text += keystroke.text;
    }
    _setup.text->SetText(std::move(text));
}
