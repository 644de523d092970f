#pragma once

#include "engine/reactive/subject.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

/// The words that the main menu's bindings are written in. A menu need not have every key: a missing one is silent, is
/// off, and ignores what it is told.
namespace Presenters::MenuKeys {

using Key = Engine::Ref<Views::UI::InteractiveUiMenuElement>;
using Toggle = Engine::Ref<Views::UI::InteractiveMenuToggle>;

Engine::Observable<> Clicks(const Key& key);
/// Once the state has stood for a moment.
Engine::Observable<bool> Values(const Toggle& toggle);
Engine::Observable<bool> InstantValues(const Toggle& toggle);
bool IsOn(const Toggle& toggle);

void Show(const Key& key, bool shown);
void SetInteractable(const Key& key, bool interactable);
/// Switches it off as a click would, so that whatever it stands for ends too.
void Release(const Toggle& toggle);
/// The same without sound or movement.
void SetOff(const Toggle& toggle);
/// Makes it show `state` from now on, locked or not. With `notify`, its own listeners hear of each change.
Engine::Subscription Follow(const Toggle& toggle, const Engine::Observable<bool>& state, bool notify = false);
/// Both ways: the toggle sets the flag, and shows it.
Engine::Subscription Tie(const Toggle& toggle, Engine::ReactiveProperty<bool>& flag);

} // namespace Presenters::MenuKeys
