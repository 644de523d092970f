#pragma once

#include "engine/ui/graphics/text.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"
#include "vr_ui/widgets/keyboard/keyboard_layout.h"

namespace Views::Keyboard {

class InteractiveKeyboard;

/// One key of an `InteractiveKeyboard`. It glows under the pointer, and ignores presses while it is punching.
class InteractiveKey : public UI::InteractiveUIElement {
public:
    enum class KeyType { Key, Backspace, Symbols, Shift, Enter };

    struct Setup {
        KeyType type = KeyType::Key;
        Engine::Ref<Engine::Ui::Graphic> cap; ///< What glows.
        Engine::Ref<Engine::Ui::Text> label;  ///< Shows what the key types in the present layer.
        Engine::Color highlightColor{0.165f, 0.855f, 0.655f};
        Engine::Seconds animationTime{0.33};
        float punchForce = 6; ///< A factor of its local z, so a key that rests at 0 does not move.
    };
    explicit InteractiveKey(Setup setup);

    KeyType Type() const { return _setup.type; }
    bool IsPunched() const { return _punch.IsPlaying(); }
    Engine::Vec3 OriginalPosition() const { return _originalPosition; }
    void SetOriginalPosition(Engine::Vec3 position) { _originalPosition = position; }
    std::string GetKeyBasedOnState(KeyboardState state) const;
    void SetKey(std::string upperCase, std::string lowerCase);
    void SetSymbol(std::string symbol) { _labels.symbol = std::move(symbol); }
    void SetKeyboard(Engine::Ref<InteractiveKeyboard> keyboard) { _keyboard = std::move(keyboard); }

    void OnClick() override { Click(); }
    void Click();
    void OnSelect() override;
    void PunchAnimationSequence();
    virtual void ChangeState(KeyboardState state);

protected:
    void OnCreate() override;
    void OnGazeOnFirst() override { Glow(true, _setup.animationTime); }
    void OnGazeOffLast() override { Glow(false, _setup.animationTime); }
    void OnTouchOnFirst() override { Click(); }
    void OnTouchOffLast() override { Glow(false, _setup.animationTime); }

    InteractiveKeyboard& Owner() const { return *_keyboard; }
    /// At once, without a time.
    void Glow(bool lit, Engine::Seconds time = {});

private:
    Setup _setup;
    Engine::Ref<InteractiveKeyboard> _keyboard;
    KeyLabels _labels;
    KeyboardState _state = KeyboardState::LowerCase;
    Engine::Color _originalColor;
    Engine::Vec3 _originalPosition;
    Engine::Tween _glow, _punch;
};

/// The shift or symbols key: it stays lit while its layer is in force.
class InteractiveToggleKey final : public InteractiveKey {
public:
    using InteractiveKey::InteractiveKey;

    bool IsOn() const { return _isOn; }
    void OnSelect() override;
    void ChangeState(KeyboardState state) override;

private:
    void OnGazeOnFirst() override { Glow(true); }
    void OnGazeOffLast() override { Glow(_isOn); }
    void OnTouchOnFirst() override { OnSelect(); }
    void OnTouchOffLast() override {}
    std::optional<KeyboardState> Layer() const;

    bool _isOn = false;
};

} // namespace Views::Keyboard
