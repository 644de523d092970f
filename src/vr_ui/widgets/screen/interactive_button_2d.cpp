/*
 * Passes the button's clicks to an overridable handler.
 */
#include "vr_ui/widgets/screen/interactive_button_2d.h"

#include "engine/ui/graphics/graphic.h"

using namespace Engine;

namespace UI {

void InteractiveButton2D::OnFirstFrame() {
    // The button is optional; without one, nothing here calls OnButtonClick.
    if (_button) _button->Clicked().Subscribe([this] { OnButtonClick(); }).AddTo(Disposable());
}

void InteractiveButton2D::SetGraphicsVisibility(bool visible) {
    for (const auto& graphic : GetNode().GetAllInChildren<Ui::Graphic>()) graphic->SetEnabled(visible);
}

} // namespace UI
