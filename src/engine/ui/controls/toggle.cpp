/*
 * Keeps a toggle's state, check mark and announcements in step, and lets a group switch its
 * members off. A toggle that turns on first tells its group, which turns off the others, and then
 * stores its own state. The group calls Store rather than SetIsOn, which would refuse to switch a
 * member off where the group allows no switching off.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/ui/graphics/graphic.h"

#include <algorithm>

namespace Engine::Ui {

void ToggleGroup::Register(Toggle& toggle) {
    // Removing first keeps a toggle that registers twice from being listed twice.
    Unregister(toggle);
    _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& member) { return !member || member == &toggle; });
}

bool ToggleGroup::AnyToggleOn() const {
    return std::ranges::any_of(_toggles, [](const Ref<Toggle>& member) { return member && member->IsOn(); });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, Notify notify) {
    TurnOffAllBut(&toggle, notify);
}

void ToggleGroup::SetAllTogglesOff(Notify notify) {
    TurnOffAllBut(nullptr, notify);
}

void ToggleGroup::TurnOffAllBut(const Toggle* kept, Notify notify) {
    // The loop runs over a copy, because a listener told by Store may add or remove members, which
    // would invalidate the iterators.
    for (const Ref<Toggle>& member : std::vector(_toggles))
        if (member && member != kept) member->Store(false, notify);
}

Toggle::Toggle(Setup setup) : Selectable(setup.targetGraphic), _checkMark(setup.checkMark), _isOn(setup.isOn) {
    if (_checkMark) _checkMark->SetEnabled(_isOn);
    SetGroup(setup.group);
}

void Toggle::SetIsOn(bool on, Notify notify) {
    if (on == _isOn || (!on && _group && !_group->AllowsSwitchOff())) return;
    if (on && _group) _group->NotifyToggleOn(*this, notify);
    Store(on, notify);
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    if (_group) _group->Unregister(*this);
    _group = std::move(group);
    if (!_group) return;
    _group->Register(*this);
    if (_isOn) _group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(PointerEventData& pointer) {
    if (Accepts(pointer)) Flip();
}

void Toggle::Flip() {
    // A click and a submit in one frame would cancel each other out, so the second is dropped.
    // Interactability is tested first, so a refused flip does not use up the frame.
    if (IsInteractable() && std::exchange(_flippedInFrame, Time::Frame()) != Time::Frame()) SetIsOn(!_isOn);
}

void Toggle::Store(bool on, Notify notify) {
    if (std::exchange(_isOn, on) == on) return;
    if (_checkMark) _checkMark->SetEnabled(on);
    if (notify == Notify::Yes) _valueChanged.OnNext(on);
}

} // namespace Engine::Ui
