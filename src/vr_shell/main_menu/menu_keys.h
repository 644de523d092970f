#pragma once

#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

/// The words that the main menu's bindings are written in. A menu need not have every key: a missing one is silent, is
/// off, and ignores what it is told.
namespace Presenters::MenuKeys {

using Key = Ref<Views::UI::InteractiveUiMenuElement>;
using Toggle = Ref<Views::UI::InteractiveMenuToggle>;

Observable<> Clicks(const Key& key);
/// Once the state has stood for a moment.
Observable<bool> Values(const Toggle& toggle);
Observable<bool> InstantValues(const Toggle& toggle);
bool IsOn(const Toggle& toggle);

void Show(const Key& key, bool shown);
void SetInteractable(const Key& key, bool interactable);
/// Switches it off as a click would, so that whatever it stands for ends too.
void Release(const Toggle& toggle);
/// The same without sound or movement.
void SetOff(const Toggle& toggle);
/// Makes it show `state` from now on, locked or not. With `notify`, its own listeners hear of each change.
Subscription Follow(const Toggle& toggle, const Observable<bool>& state, bool notify = false);
/// Both ways: the toggle sets the flag, and shows it.
Subscription Tie(const Toggle& toggle, ReactiveProperty<bool>& flag);

} // namespace Presenters::MenuKeys
