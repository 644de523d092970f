/*
 * Fills a text and scrolls it by stick input. A scroll runs from OnScrollStarted through OnScroll
 * to OnScrollCompleted, sharing `_lastScroll`, from which the final glide takes its speed. Without
 * a scroll view the text can still be set, and the scroll calls move nothing.
 */
#include "vr_ui/widgets/text/interactive_text_field.h"

#include "engine/text/utf8.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Views::UI {

Ui::Text& InteractiveTextField::Content() {
    // Looked up on first use and then kept.
    if (!_setup.contentText) _setup.contentText = GetNode().GetInChildren<Ui::Text>(Inactive::Include);
    return *_setup.contentText;
}

void InteractiveTextField::SetContent(std::string text) {
    OnPositionReset();
    Content().SetText(std::move(text));
    Content().SetColor(Colors::White.WithAlpha(0));
    // The earlier fade is stopped so that two do not write the same alpha.
    _fade.Kill();
    _fade = Ui::TweenFade(Content(), 1, 0.75s);
}

void InteractiveTextField::AppendContent(const std::string& text) {
    constexpr std::size_t LongestText = 3000;
    // The length is checked before adding: 2990 characters plus 500 are accepted, and the next
    // call is dropped.
    if (Utf8::Length(Content().GetText()) <= LongestText) Content().SetText(Content().GetText() + '\n' + text);
}

void InteractiveTextField::OnPositionReset() {
    if (Scrollable()) _setup.scrollRect->SetVerticalPosition(1);
}

void InteractiveTextField::OnScrollStarted() {
    _lastScroll = {};
    // Stops a glide left over from the previous scroll.
    if (Scrollable()) _setup.scrollRect->SetVelocity({});
}

void InteractiveTextField::OnScroll(Vec2 value) {
    if (!Scrollable()) return;
    _setup.scrollRect->SetVerticalPosition(_setup.scrollRect->VerticalPosition() + value.y * _setup.sensitivity);
    _lastScroll = value;
}

void InteractiveTextField::OnScrollCompleted() {
    // With the default force, a last stick value of 0.5 takes 50 off the velocity.
    if (Scrollable()) _setup.scrollRect->SetVelocity(_setup.scrollRect->Velocity() - _lastScroll * _setup.force);
}

} // namespace Views::UI
