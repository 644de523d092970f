#pragma once

#include "engine/reactive/subject.h"
#include "engine/ui/controls/selectable.h"

namespace Engine {
struct Keystroke;
}

namespace Engine::Ui {

class Text;

/// One line of editable text. While it is active it has the physical keyboard to itself. Return, Escape, a press
/// elsewhere or being hidden ends that.
class InputField final : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    struct Setup {
        Ref<Graphic> targetGraphic;
        /// Fills its parent, which should have a `Mask`; it slides to keep the caret in sight.
        Ref<Text> label;
        Ref<Graphic> placeholder; ///< Shown while the text is empty.
        ContentType contentType = ContentType::Standard;
        std::size_t characterLimit = 200;
    };
    explicit InputField(Setup setup);

    const std::string& GetText() const { return _text; }
    /// Drops what the content type or the limit does not allow, and puts the caret at the end.
    void SetText(std::string_view text, Notify notify = Notify::Yes);
    /// At the caret, as if typed.
    void Insert(std::string_view text);
    void Backspace();
    ContentType GetContentType() const { return _setup.contentType; }
    const Ref<Text>& Label() const { return _setup.label; }
    const Ref<Graphic>& Placeholder() const { return _setup.placeholder; }

    bool IsFocused() const { return _focused.Value(); }
    const ReadOnlyReactiveProperty<bool>& Focused() const { return _focused; }
    void Activate();
    /// Ends the edit, if one is going on.
    void Deactivate(Notify notify = Notify::Yes);
    /// A press on or below this node, an on-screen keyboard, does not end the edit.
    void SetCompanion(Ref<Node> companion) { _companion = std::move(companion); }

    Observable<std::string> ValueChanged() const { return _valueChanged; }
    Observable<std::string> EndEdit() const { return _endEdit; }
    /// Return was pressed. The edit ends next, unless a subscriber has ended it.
    Observable<> Submitted() const { return _submitted; }
    void RaiseValueChanged(const std::string& text) { _valueChanged.OnNext(text); }
    void RaiseEndEdit() { _endEdit.OnNext(std::string(_text)); }

    void OnPointerDown(PointerEventData& pointer) override;

private:
    void OnFrame() override;
    void OnDisable() override;

    void Apply(const Keystroke& keystroke);
    /// Replaces `count` characters, and leaves the caret after the new ones.
    void Edit(std::size_t first, std::size_t count, std::string_view text, Notify notify = Notify::Yes);
    bool Allows(const std::u32string& text) const;
    void MoveCaret(std::size_t caret);

    Setup _setup;
    Ref<Graphic> _caretBar;
    Ref<Node> _companion;
    std::string _text;
    std::size_t _caret = 0;
    Instant _caretMovedAt{};
    std::shared_ptr<const void> _keyboard;
    ReactiveProperty<bool> _focused;
    Subject<std::string> _valueChanged, _endEdit;
    Subject<> _submitted;
};

} // namespace Engine::Ui
