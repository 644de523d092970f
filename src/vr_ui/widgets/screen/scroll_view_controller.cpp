/*
 * Combines pointer events with the mouse button's state to tell where a press began.
 */
#include "vr_ui/widgets/screen/scroll_view_controller.h"

#include "engine/devices/input.h"
#include "engine/engine.h"

using namespace Engine;

void ScrollViewController::OnCreate() {
    _raycastImages = GetNode().GetAllInChildren<Ui::Image>();
}

void ScrollViewController::OnLateFrame() {
    const ButtonState mouse = Service<Input>().Key(KeyCode::MouseLeft);
    // OnPointerDown sets the flag, so an unset flag means that the press did not reach this node.
    if (mouse.down && !_isClicked) _raycastImage->SetRaycastTarget(false);
    if (mouse.up) {
        // A release may bring no click, as after a drag, so the flag is cleared here too.
        _isClicked = false;
        _raycastImage->SetRaycastTarget(true);
    }
}

void ScrollViewController::SetImagesRaycastTargets(bool value) {
    for (const Ref<Ui::Image>& image : _raycastImages)
        if (image) image->SetRaycastTarget(value);
}
