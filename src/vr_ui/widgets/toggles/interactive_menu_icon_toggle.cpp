/*
 * Keeps a texture tile in step with the toggle's state, both on a click and whenever the base
 * class redraws.
 */
#include "vr_ui/widgets/toggles/interactive_menu_icon_toggle.h"

#include "foundation/visual/texture_offset.h"

using namespace Engine;

namespace Views::UI {

void InteractiveMenuIconToggle::OnCreate() {
    InteractiveMenuToggle::OnCreate();
    if (!_images) _images = GetNode().GetInChildren<Utils::TextureOffset>(Inactive::Include);
}

void InteractiveMenuIconToggle::OnClick() {
    if (!ClickEnabled()) return;
    OnClick(true, true);
    // With a background the base delays its redraw for the flash, so the tile is changed here at
    // once. IsOn is read after the click because the click may have been refused.
    _images->ChangeTexture(IsOn());
}

void InteractiveMenuIconToggle::SetVisual(bool selected) {
    InteractiveMenuToggle::SetVisual(selected);
    if (_images) _images->ChangeTexture(selected);
}

} // namespace Views::UI
