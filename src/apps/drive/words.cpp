/*
 * Splits one line of a script into words up front, then hands them out from the left through a
 * single cursor. Take moves the cursor only on a match, so callers can try one keyword after
 * another. Text, and the number readers built on it, insist on a word and throw a Failure without
 * one.
 */
#include "apps/drive/words.h"

#include "engine/text/numbers.h"

#include <fmt/format.h>

#include <cmath>
#include <iomanip>
#include <sstream>

namespace Drive {

Words::Words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    // A # counts only where a word would begin: go a#b # note gives the words go and a#b.
    while (stream >> std::ws && !stream.eof() && stream.peek() != '#') {
        Word word{.quoted = stream.peek() == '"'};
        if (!(stream >> std::quoted(word.text))) throw Failure("a quotation mark is not closed");
        _words.push_back(std::move(word));
    }
}

bool Words::NextIs(std::string_view keyword) const {
    // The quoted flag lets a script pass text that happens to equal a keyword.
    return !Empty() && !_words[_next].quoted && _words[_next].text == keyword;
}

bool Words::Take(std::string_view keyword) {
    if (!NextIs(keyword)) return false;
    ++_next;
    return true;
}

std::optional<std::string_view> Words::TakeAny(std::initializer_list<std::string_view> keywords) {
    for (const std::string_view keyword : keywords)
        if (Take(keyword)) return keyword;
    return std::nullopt;
}

void Words::Require(std::string_view keyword) {
    if (!Take(keyword)) throw Failure(fmt::format("expected \"{}\"", keyword));
}

std::string Words::Text(std::string_view what) {
    if (Empty()) throw Failure(fmt::format("expected {}", what));
    return _words[_next++].text;
}

float Words::Number() {
    const std::string word = Text("a number");
    const auto number = Engine::ParseNumber<float>(word);
    // An infinity or a NaN is refused even if it parses.
    if (!number || !std::isfinite(*number)) throw Failure(fmt::format("expected a number, not \"{}\"", word));
    return *number;
}

std::uint32_t Words::Whole() {
    const std::string word = Text("a whole number");
    const auto number = Engine::ParseNumber<std::uint32_t>(word);
    if (!number) throw Failure(fmt::format("expected a whole number from 0 to {}, not \"{}\"", UINT32_MAX, word));
    return *number;
}

Engine::Vec2 Words::Vector2() {
    // Braces fix the evaluation from left to right; as arguments in parentheses, y could be read
    // before x.
    return {Number(), Number()};
}

Engine::Vec3 Words::Vector3() {
    return {Number(), Number(), Number()};
}

void Words::End() const {
    if (!Empty()) throw Failure(fmt::format("did not expect \"{}\"", _words[_next].text));
}

} // namespace Drive
