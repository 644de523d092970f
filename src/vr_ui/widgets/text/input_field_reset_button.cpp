/*
 * Wires a button's clicks to clearing text, provided both button and keyboard are set; the target
 * is chosen anew at each click.
 */
#include "vr_ui/widgets/text/input_field_reset_button.h"

using namespace Engine;

namespace Assets::Scripts::Views::UI {

void InputFieldResetButton::OnFirstFrame() {
    if (!_setup.deleteButton || !_setup.keyboard) return;
    _setup.deleteButton->OnClickAsObservable()
        .Subscribe([this] { _setup.inputField ? _setup.inputField->DeleteText() : _setup.keyboard->ClearText(); })
        .AddTo(Disposable());
}

} // namespace Assets::Scripts::Views::UI
