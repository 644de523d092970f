/*
 * Passes accepted pointer clicks to `Click`, which stamps the frame only while the button is
 * interactable.
 */
#include "engine/ui/controls/button.h"

namespace Engine::Ui {

void Button::Click() {
    if (IsInteractable() && std::exchange(_clickedInFrame, Time::Frame()) != Time::Frame()) _clicked.OnNext();
}

void Button::OnPointerClick(PointerEventData& pointer) {
    if (Accepts(pointer)) Click();
}

} // namespace Engine::Ui
