/*
 * Wraps the menu's keys so that bindings can be written without null checks. A missing key gives
 * an empty stream, reads as off, and ignores commands. `Follow` carries state to a toggle,
 * `Values` carries it back, and `Tie` joins the two.
 */
#include "vr_shell/main_menu/menu_keys.h"

using namespace Engine;

namespace Presenters::MenuKeys {

Observable<> Clicks(const Key& key) {
    return key ? key->OnClickAsObservable() : Observable<>();
}

Observable<bool> Values(const Toggle& toggle) {
    if (!toggle) return {};
    // Read afresh, since the toggle may have followed some state quietly during the wait.
    return toggle->OnValueChangedAsObservable().Select([toggle] { return IsOn(toggle); });
}

Observable<bool> InstantValues(const Toggle& toggle) {
    return toggle ? toggle->OnValueChangedAsObservableInstant() : Observable<bool>();
}

bool IsOn(const Toggle& toggle) {
    return toggle && toggle->IsOn();
}

void Show(const Key& key, bool shown) {
    if (key) key->SetActive(shown);
}

void SetInteractable(const Key& key, bool interactable) {
    if (key) key->SetInteractable(interactable);
}

void Release(const Toggle& toggle) {
    if (toggle) toggle->SetClicked(false);
}

void SetOff(const Toggle& toggle) {
    if (toggle) toggle->SetIsOn(false);
}

Subscription Follow(const Toggle& toggle, const Observable<bool>& state, bool notify) {
    if (!toggle) return {};
    // Tested again at each change, since the toggle can be gone by then.
    return state.Subscribe([toggle, notify](bool on) {
        if (toggle) toggle->Mirror(on, notify);
    });
}

// The subscriptions hold `flag` by reference, so it must outlive what is returned here.
Subscription Tie(const Toggle& toggle, ReactiveProperty<bool>& flag) {
    const Subscription both = Values(toggle).Subscribe([&flag](bool on) { flag.SetValue(on); });
    both.Add(Follow(toggle, flag, true));
    return both;
}

} // namespace Presenters::MenuKeys
