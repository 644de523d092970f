/*
 * Maps, folds, matches and sorts UTF-8 text with the help of ICU. Fold chains RemoveAccents and
 * ToLower, and the match functions compare bytes, so both the name and the query must have gone
 * through Fold to meet. An ICU failure while normalising or building a Collator ends in an
 * exception from Check.
 */
#include "engine/text/unicode.h"

#include "engine/text/utf8.h"

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Engine::Unicode {
namespace {

void Check(UErrorCode status) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Unicode data is missing: ") + u_errorName(status));
}

/// One character for one, so that positions in the result are positions in the original.
std::string Mapped(std::string_view text, UChar32 (*map)(UChar32)) {
    // u_toupper and u_tolower map single code points, so ß stays ß in upper case instead of
    // becoming SS. The number of bytes can still change.
    std::u32string characters = Utf8::Decode(text);
    for (char32_t& character : characters) character = char32_t(map(UChar32(character)));
    return Utf8::Encode(characters);
}

} // namespace

std::string ToUpper(std::string_view text) {
    return Mapped(text, u_toupper);
}

std::string ToLower(std::string_view text) {
    return Mapped(text, u_tolower);
}

std::string RemoveAccents(std::string_view text) {
    if (std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; })) return std::string(text);

    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decomposer = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* composer = icu::Normalizer2::getNFCInstance(status);
    Check(status);
    // Decomposing splits é into e and a combining accent, which the loop drops; ø has no
    // decomposition and stays. Composing afterwards rejoins what else was split, such as Hangul
    // syllables.
    const icu::UnicodeString decomposed = decomposer->normalize(icu::UnicodeString::fromUTF8(text), status);
    icu::UnicodeString bare;
    for (int at = 0; at < decomposed.length(); at = decomposed.moveIndex32(at, 1))
        if (u_charType(decomposed.char32At(at)) != U_NON_SPACING_MARK) bare.append(decomposed.char32At(at));
    std::string result;
    composer->normalize(bare, status).toUTF8String(result);
    Check(status);
    return result;
}

std::string Fold(std::string_view text) {
    return ToLower(RemoveAccents(text));
}

bool IsBlank(std::string_view text) {
    return std::ranges::all_of(Utf8::Decode(text), [](char32_t character) { return u_isUWhiteSpace(character); });
}

Match MatchOf(std::string_view name, std::string_view query) {
    if (query.empty()) return Match::None;
    if (name == query) return Match::Whole;
    // Folded text has no capitals, and a byte of a longer character belongs to a letter.
    const auto letter = [&](std::size_t at) {
        const auto byte = static_cast<unsigned char>(name[at]);
        return byte >= 0x80 || std::isalnum(byte);
    };
    Match best = Match::None;
    // Advancing by one byte also finds overlapping hits. A smaller Match is a better one, hence
    // min: "heart" in "sweetheart and heart" is Within at 5 and Word at 15, so Word wins.
    for (std::size_t at = name.find(query); at != std::string_view::npos; at = name.find(query, at + 1)) {
        const std::size_t end = at + query.size();
        const bool wordStart = at == 0 || !letter(at - 1), wordEnd = end == name.size() || !letter(end);
        // Start means the start of the whole name; a word further on that merely begins with the
        // query counts as Within.
        best = std::min(best, wordStart && wordEnd ? Match::Word : at == 0 ? Match::Start : Match::Within);
    }
    return best;
}

Match BestMatchOf(std::span<const std::string> names, std::string_view query) {
    Match best = Match::None;
    for (const std::string& name : names) best = std::min(best, MatchOf(name, query));
    return best;
}

struct Collator::Rules {
    std::unique_ptr<icu::Collator> collator;
};

Collator::Collator(const std::string& language) {
    UErrorCode status = U_ZERO_ERROR;
    auto rules = std::make_shared<Rules>();
    // The pointer is owned before the check can throw. An unknown language only sets a warning,
    // which U_FAILURE ignores.
    rules->collator.reset(icu::Collator::createInstance(icu::Locale(language.c_str()), status));
    Check(status);
    _rules = std::move(rules);
}

int Collator::Compare(std::string_view left, std::string_view right) const {
    UErrorCode status = U_ZERO_ERROR;
    return _rules->collator->compareUTF8(left, right, status);
}

} // namespace Engine::Unicode
