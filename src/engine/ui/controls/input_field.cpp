/*
 * Edits one line of text at a caret. Typing, deleting and setting the text all go through `Edit`,
 * which filters the characters, refreshes the label, places the caret and then reports a change.
 * Keystrokes are read once a frame, and only while the field has both focus and selection.
 */
#include "engine/ui/controls/input_field.h"

#include "engine/devices/input.h"
#include "engine/scene/world.h"
#include "engine/text/utf8.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace Engine::Ui {
namespace {

constexpr Instant BlinkPeriod{1.0};

} // namespace

InputField::InputField(Setup setup) : Selectable(setup.targetGraphic), _setup(std::move(setup)) {
    Text& label = *_setup.label;
    label.SetStyle({.size = label.FontSize(), .wrap = false, .rich = false});
    label.GetRectTransform().SetPlacement(Placement::Fill());
    const Placement bar{.size = Vec2(0.08f, 1.2f) * label.FontSize(), .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}};
    _caretBar = AddRect(label.GetNode(), "Caret", bar).Add<Image>({.color = label.GetColor().WithAlpha(0)});
}

void InputField::SetText(std::string_view text, Notify notify) {
    Edit(0, std::string::npos, text, notify);
}

void InputField::Insert(std::string_view text) {
    Edit(_caret, 0, text);
}

void InputField::Backspace() {
    if (_caret > 0) Edit(_caret - 1, 1, {});
}

void InputField::Edit(std::size_t first, std::size_t count, std::string_view text, Notify notify) {
    // Positions count characters, not bytes. `first` must not lie beyond the text, or `erase`
    // throws; a count that runs past the end is cut short.
    std::u32string characters = Utf8::Decode(_text).erase(first, count);
    for (const char32_t character : Utf8::Decode(text)) {
        if (character < ' ' || character == 127 || characters.size() >= _setup.characterLimit) continue;
        // Each character is tried in place and judged with the whole text: in a number field, a 1
        // typed before -5 would give 1-5, so it is taken out again.
        characters.insert(first, 1, character);
        if (Allows(characters))
            ++first;
        else
            characters.erase(first, 1);
    }
    const std::string edited = Utf8::Encode(characters);
    const bool changed = std::exchange(_text, edited) != edited;
    // The label comes before the caret, which is measured from its glyphs. Subscribers come last,
    // and find the edit finished.
    _setup.label->SetText(edited);
    if (_setup.placeholder) _setup.placeholder->SetEnabled(edited.empty());
    MoveCaret(first);
    if (changed && notify == Notify::Yes) _valueChanged.OnNext(edited);
}

bool InputField::Allows(const std::u32string& text) const {
    if (_setup.contentType == ContentType::Standard) return true;
    bool mayHavePoint = _setup.contentType == ContentType::DecimalNumber;
    // Skips one leading minus. Empty text and a lone minus pass too, so that a number can be typed
    // from its start. The first point or comma uses up the permission, so a second one fails.
    for (std::size_t i = text.starts_with('-'); i < text.size(); ++i) {
        const bool isPoint = text[i] == '.' || text[i] == ',';
        if (isPoint ? !std::exchange(mayHavePoint, false) : text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

void InputField::MoveCaret(std::size_t caret) {
    RectTransform& line = _setup.label->GetRectTransform();
    const auto& glyphs = _setup.label->Layout().glyphs;
    _caret = std::min(caret, glyphs.size());
    _caretMovedAt = Time::Now(TimeBase::Unscaled);

    float x = 0;
    for (std::size_t i = 0; i < _caret; ++i) x += glyphs[i].advance;
    const float barWidth = _caretBar->GetRectTransform().GetPlacement().size.x;
    _caretBar->GetRectTransform().SetAnchoredPosition({x + barWidth / 2, 0});
    // Slides only when the caret would leave the line: with width 200, bar 4 and x 250 the offset
    // is -54; with x 100 it is 0.
    line.SetAnchoredPosition({IsFocused() ? std::min(line.Size().x - barWidth - x, 0.f) : 0, 0});
}

void InputField::Activate() {
    if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Other fields let go of the keyboard before this one captures it. Focus is set before the
    // caret moves, because the slide depends on it.
    for (const Ref<InputField>& other : FindAll<InputField>()) other->Deactivate();
    _keyboard = Service<Input>().CaptureText();
    EventSystem::Current().SetSelected(GetNode());
    _focused.SetValue(true);
    MoveCaret(std::string::npos);
}

void InputField::Deactivate(Notify notify) {
    if (!IsFocused()) return;
    _keyboard.reset();
    _focused.SetValue(false);
    _caretBar->SetAlpha(0);
    MoveCaret(std::string::npos);
    if (notify == Notify::Yes) RaiseEndEdit();
}

void InputField::OnPointerDown(PointerEventData& pointer) {
    Selectable::OnPointerDown(pointer);
    if (Accepts(pointer)) Activate();
}

void InputField::OnFrame() {
    if (!IsFocused()) return;
    EventSystem& events = EventSystem::Current();
    // When a press on the companion has moved the selection, it is taken back here, before the
    // next check would end the edit.
    if (events.Selected() != &GetNode() && _companion && events.Pointed() && events.Pointed()->IsUnder(*_companion))
        events.SetSelected(GetNode());
    if (events.Selected() != &GetNode() || !IsInteractable()) Deactivate();

    // Focus is tested for each keystroke, since Return or Escape may end the edit with more keys
    // to come.
    for (const Keystroke& keystroke : Service<Input>().Typed())
        if (IsFocused()) Apply(keystroke);
    const double blinks = (Time::Now(TimeBase::Unscaled) - _caretMovedAt) / BlinkPeriod;
    _caretBar->SetAlpha(IsFocused() && std::fmod(blinks, 1) < 0.6);
}

void InputField::Apply(const Keystroke& keystroke) {
    switch (keystroke.key) {
    case KeyCode::None: return Insert(keystroke.text);
    case KeyCode::Backspace: return Backspace();
    case KeyCode::Delete: return Edit(_caret, 1, {});
    case KeyCode::LeftArrow: return MoveCaret(_caret > 0 ? _caret - 1 : 0);
    case KeyCode::RightArrow: return MoveCaret(_caret + 1);
    case KeyCode::Home: return MoveCaret(0);
    case KeyCode::End: return MoveCaret(std::string::npos);
    case KeyCode::Return:
    case KeyCode::KeypadEnter: _submitted.OnNext(); return Deactivate();
    case KeyCode::Escape: return Deactivate();
    default: return;
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field that is disabled ends its edit without raising the event.
    Deactivate(Notify::No);
}

} // namespace Engine::Ui
