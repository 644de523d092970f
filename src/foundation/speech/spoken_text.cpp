/*
 * Turns stored text into plain lines in separate passes over strings. `Unescape` copies characters
 * and hands over to `TakeEscape` at each backslash; both consume the same view, so copying goes on
 * right after the escape.
 */
#include "foundation/speech/spoken_text.h"

#include "engine/text/utf8.h"

#include <charconv>

namespace SpokenText {
namespace {

/// Takes one escape, without its backslash, off the front of `text`.
std::string TakeEscape(std::string_view& text) {
    // The two strings run in parallel: 'n' has index 3 in the first, and index 3 of the second is
    // a line feed.
    constexpr std::string_view Letters = "abfnrtv", Meanings = "\a\b\f\n\r\t\v";
    // Built before anything is consumed, so that the message can show the escape's letter and up
    // to four characters after it.
    const std::invalid_argument malformed(fmt::format("Malformed escape sequence \\{}", text.substr(0, 5)));
    if (text.empty()) throw malformed;
    const char letter = text.front();
    text.remove_prefix(1);

    if (const auto known = Letters.find(letter); known != Letters.npos) return {Meanings[known]};
    // Punctuation stands for itself, so an escaped quote or backslash gives just that character.
    // Unknown letters, and digits, go on to be refused below.
    if (!std::isalnum(static_cast<unsigned char>(letter))) return {letter};

    const std::size_t digits = letter == 'x' ? 2 : letter == 'u' ? 4 : 0;
    if (digits == 0 || text.size() < digits) throw malformed;
    unsigned code = 0;
    // `from_chars` stops at the first character that is no hex digit, so the end pointer shows
    // whether all were read: `\x4g` stops after one and is refused.
    if (std::from_chars(text.data(), text.data() + digits, code, 16).ptr != text.data() + digits) throw malformed;
    text.remove_prefix(digits);
    return Engine::Utf8::Encode(char32_t(code));
}

} // namespace

std::string Unescape(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const char next = text.front();
        text.remove_prefix(1);
        result += next == '\\' ? TakeEscape(text) : std::string{next};
    }
    return result;
}

std::string WithoutTags(std::string text) {
    // After an erasure the search resumes at `open`, where the text behind the tag now begins:
    // "a<b>c" becomes "ac", searched on from index 1. A '<' that is never closed stays, with all
    // that follows it.
    for (auto open = text.find('<'); open != text.npos; open = text.find('<', open)) {
        const auto close = text.find('>', open);
        if (close == text.npos) break;
        text.erase(open, close + 1 - open);
    }
    return text;
}

// Empty lines within the text are kept, but a final line break adds none: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string SingleSpaced(const std::string& text) {
    std::string result;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) result += (result.empty() ? "" : " ") + word;
    return result;
}

} // namespace SpokenText
