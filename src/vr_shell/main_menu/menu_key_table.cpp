/*
 * Narrows a key from the shared element type to a toggle or a button by a cast, so asking for the
 * wrong kind gives none.
 */
#include "vr_shell/main_menu/menu_key_table.h"

#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;

namespace Presenters {

Ref<Views::UI::InteractiveMenuToggle> MenuKeySet::Toggle(MenuKey key) const {
    return (*this)[key].As<Views::UI::InteractiveMenuToggle>();
}

Ref<Views::UI::InteractiveMenuButton> MenuKeySet::Button(MenuKey key) const {
    return (*this)[key].As<Views::UI::InteractiveMenuButton>();
}

} // namespace Presenters
