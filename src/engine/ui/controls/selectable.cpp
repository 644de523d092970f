/*
 * Turns pointer and selection events into flags, ranks those flags into one state, and shows that
 * state as a tint on the target graphic. The event handlers and SetInteractable go through Change,
 * which fades to the new tint only when a flag really flips, while OnDisable clears the flags and
 * sets the tint at once.
 */
#include "engine/ui/controls/selectable.h"

#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/graphic.h"

namespace Engine::Ui {
namespace {

constexpr Seconds TintTime{0.1f};

Color TintOf(SelectionState state) {
    switch (state) {
    case SelectionState::Highlighted: return {1.25f, 1.25f, 1.25f};
    case SelectionState::Pressed: return {0.8f, 0.8f, 0.8f};
    case SelectionState::Disabled: return {0.7f, 0.7f, 0.7f, 0.5f};
    default: return Colors::White;
    }
}

} // namespace

Selectable::Selectable(Ref<Graphic> targetGraphic) : _targetGraphic(std::move(targetGraphic)) {}

bool Selectable::IsInteractable() const {
    // The control's own switch sits in the loop condition, so a control that is switched off skips
    // the walk up the tree.
    for (Ref<Node> node = GetNode(); node && _interactable; node = node->Parent())
        if (const auto group = node->Get<CanvasGroup>(); group && !group->IsInteractable()) return false;
    return _interactable;
}

void Selectable::SetInteractable(bool interactable) {
    Change(_interactable, interactable);
}

SelectionState Selectable::CurrentSelectionState() const {
    // The order of the tests ranks the states: a control that is pressed, hovered and selected at
    // once shows as Pressed, and all three yield to Disabled.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pressed) return SelectionState::Pressed;
    if (_inside) return SelectionState::Highlighted;
    return _selected ? SelectionState::Selected : SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    Change(_inside, true);
}

void Selectable::OnPointerExit(PointerEventData&) {
    Change(_inside, false);
}

void Selectable::OnPointerDown(PointerEventData& pointer) {
    if (!Accepts(pointer)) return;
    EventSystem::Current().SetSelected(GetNode());
    Change(_pressed, true);
}

void Selectable::OnPointerUp(PointerEventData& pointer) {
    // Interactability is not asked here, so a control switched off while held still lets go of its
    // press.
    if (pointer.button == PointerButton::Left) Change(_pressed, false);
}

void Selectable::OnSelect(BaseEventData&) {
    Change(_selected, true);
}

void Selectable::OnDeselect(BaseEventData&) {
    Change(_selected, false);
}

void Selectable::OnDisable() {
    _inside = _pressed = _selected = false;
    _tinting.Kill();
    if (_targetGraphic) _targetGraphic->SetTint(TintOf(CurrentSelectionState()));
}

bool Selectable::Accepts(const PointerEventData& pointer) const {
    return pointer.button == PointerButton::Left && IsInteractable();
}

void Selectable::Change(bool& flag, bool value) {
    if (std::exchange(flag, value) == value || !_targetGraphic) return;
    Graphic& graphic = *_targetGraphic;
    // Two running fades would both write the tint, so the old one ends first.
    _tinting.Kill();
    _tinting = TweenValue(
                   graphic, [&graphic] { return graphic.Tint(); }, [&graphic](Color tint) { graphic.SetTint(tint); },
                   TintOf(CurrentSelectionState()), TintTime)
                   .SetUnscaled();
}

} // namespace Engine::Ui
