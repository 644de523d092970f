/*
 * Turns clicks and touches on a key into a glow, a punch and a call to the owning keyboard. A
 * plain key sends the label of its present layer, while a toggle key switches the keyboard's state
 * between its own layer and lower case. `ChangeState` brings label and light in line with a layer.
 * The keyboard must be set before the first press, since `Owner` dereferences it.
 */
#include "vr_ui/widgets/keyboard/interactive_key.h"

#include "engine/scene/node_tweens.h"
#include "vr_ui/widgets/keyboard/interactive_keyboard.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Views::Keyboard {

InteractiveKey::InteractiveKey(Setup setup)
    : InteractiveUIElement({.sound = Utils::AudioFiles::KeyboardClick}), _setup(std::move(setup)) {
    if (_setup.cap) _originalColor = _setup.cap->GetColor();
}

void InteractiveKey::OnCreate() {
    InteractiveUIElement::OnCreate();
    _originalPosition = GetNode().LocalPosition();
}

std::string InteractiveKey::GetKeyBasedOnState(KeyboardState state) const {
    switch (state) {
    case KeyboardState::UpperCase: return _labels.upperCase;
    case KeyboardState::LowerCase: return _labels.lowerCase;
    case KeyboardState::Symbols: return _labels.symbol;
    }
    return {};
}

void InteractiveKey::SetKey(std::string upperCase, std::string lowerCase) {
    _labels.upperCase = std::move(upperCase);
    _labels.lowerCase = std::move(lowerCase);
}

void InteractiveKey::ChangeState(KeyboardState state) {
    _state = state;
    if (_setup.label) _setup.label->SetText(GetKeyBasedOnState(state));
}

void InteractiveKey::Click() {
    InteractiveUIElement::OnClick();
    Glow(true, _setup.animationTime);
    OnSelect();
}

void InteractiveKey::OnSelect() {
    InteractiveUIElement::OnSelect();
    // A touch and a click that arrive during the same punch thus type one letter, not two.
    if (IsPunched()) return;
    PunchAnimationSequence();
    switch (Type()) {
    case KeyType::Key: return Owner().KeyPressed(GetKeyBasedOnState(_state));
    case KeyType::Backspace: return Owner().Backspace();
    case KeyType::Symbols: return Owner().Symbols();
    case KeyType::Shift: return Owner().Shift();
    case KeyType::Enter: return Owner().Enter();
    }
    throw std::out_of_range("Type");
}

void InteractiveKey::PunchAnimationSequence() {
    Node& node = GetNode();
    const Seconds half = _setup.animationTime / 2;
    // With the default force of 6, a key resting at z -2 goes to -12 and returns to -2, each in
    // half the time.
    _punch = Sequence(*this)
                 .Append(TweenLocalPosition(node, Axis::Z, node.LocalPosition().z * _setup.punchForce, half))
                 .Append(TweenLocalPosition(node, Axis::Z, _originalPosition.z, half));
}

void InteractiveKey::Glow(bool lit, Seconds time) {
    if (!_setup.cap) return;
    const Color color = lit ? _setup.highlightColor : _originalColor;
    // Needed for the immediate case too, or the old tween would go on changing the colour.
    _glow.Kill();
    if (time > 0s)
        _glow = Ui::TweenColor(*_setup.cap, color, time);
    else
        _setup.cap->SetColor(color);
}

std::optional<KeyboardState> InteractiveToggleKey::Layer() const {
    if (Type() == KeyType::Symbols) return KeyboardState::Symbols;
    if (Type() == KeyType::Shift) return KeyboardState::UpperCase;
    return std::nullopt;
}

void InteractiveToggleKey::OnSelect() {
    if (!IsPunched()) PunchAnimationSequence();
    const bool on = !_isOn;
    // Shift turned on gives UpperCase, and turned off gives LowerCase. A type without a layer
    // leaves the state alone.
    if (const auto state = on ? Layer() : KeyboardState::LowerCase) Owner().State().SetValue(*state);
    _isOn = on;
    Glow(on);
}

void InteractiveToggleKey::ChangeState(KeyboardState state) {
    InteractiveKey::ChangeState(state);
    // An empty layer equals no state, and shift goes out when symbols come in.
    _isOn = state == Layer();
    Glow(_isOn);
}

} // namespace Views::Keyboard
