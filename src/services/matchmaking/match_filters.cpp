/*
 * Decides whether a match's data passes a caller's filters, and maps refusals to gRPC status
 * codes. CheckFilters turns down malformed filters with a RefusedCall, so that PassesAll, which
 * expects checked ones, can answer with a plain yes or no. PassesAll looks up each filter's key
 * and compares by type, with IsLike for patterns.
 */
#include "services/matchmaking/match_filters.h"

namespace Services {

grpc::StatusCode StatusCodeOf(RefusedCall::Reason reason) {
    switch (reason) {
    case RefusedCall::Reason::Invalid: return grpc::StatusCode::INVALID_ARGUMENT;
    case RefusedCall::Reason::NotFound: return grpc::StatusCode::NOT_FOUND;
    case RefusedCall::Reason::NotAllowed: return grpc::StatusCode::PERMISSION_DENIED;
    case RefusedCall::Reason::Full: return grpc::StatusCode::RESOURCE_EXHAUSTED;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn of a reason left out.
    return grpc::StatusCode::UNKNOWN;
}
namespace {

using osmira::services::Operation;
using osmira::services::Value;

/// The length of the UTF-8 character that starts with `lead`; a stray byte counts as one.
std::size_t CharacterLength(unsigned char lead) {
    // For example, 0xC3, which starts "é", gives 2, and 0xE2, which starts "€", gives 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

template <class T>
bool Compare(const T& value, const T& operand, Operation operation) {
    switch (operation) {
    case osmira::services::EQUALS: return value == operand;
    case osmira::services::NOT_EQUALS: return value != operand;
    case osmira::services::LESS: return value < operand;
    case osmira::services::GREATER: return value > operand;
    default: return false;
    }
}

bool Passes(const Value& value, const Filter& filter) {
    const Value& operand = filter.value();
    // Types are never converted: the text "5" does not pass a filter for the integer 5, nor one
    // for NOT_EQUALS 5.
    if (value.kind_case() != operand.kind_case()) return false;
    if (value.has_integer()) return Compare(value.integer(), operand.integer(), filter.operation());
    if (filter.operation() == osmira::services::LIKE) return IsLike(value.text(), operand.text());
    if (filter.operation() == osmira::services::NOT_LIKE) return !IsLike(value.text(), operand.text());
    // Text is ordered byte by byte, so "10" is less than "9", unlike the integers.
    return Compare(value.text(), operand.text(), filter.operation());
}

} // namespace

bool IsLike(std::string_view text, std::string_view pattern) {
    // Greedy matching with one point to come back to, the last `%`: linear in practice, and never recursive.
    std::size_t t = 0, p = 0, starPattern = std::string_view::npos, starText = 0;
    while (t < text.size()) {
        // Tested before the literal comparison, so a `%` in the pattern is a wildcard even where
        // the text has a `%` too.
        if (p < pattern.size() && pattern[p] == '%') {
            starPattern = p++;
            starText = t;
        } else if (p < pattern.size() && pattern[p] == '_') {
            t += CharacterLength(static_cast<unsigned char>(text[t]));
            ++p;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++t;
            ++p;
        } else if (starPattern != std::string_view::npos) {
            // On a mismatch the last `%` takes in one more character and the rest of the pattern
            // starts again. With "abcb" and "%b", the `b` at 1 matches too early; the run then
            // grows to "abc" and the last `b` completes the match.
            p = starPattern + 1;
            t = starText += CharacterLength(static_cast<unsigned char>(text[starText]));
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%') ++p;
    // Only `%` may be left over once the text is used up, as it can stand for nothing: "ab" passes
    // "ab%" but not "ab_".
    return p == pattern.size() && t == text.size();
}

void CheckFilters(std::span<const Filter> filters) {
    for (const Filter& filter : filters) {
        if (filter.value().kind_case() == Value::KIND_NOT_SET)
            throw RefusedCall(RefusedCall::Reason::Invalid,
                              fmt::format("The filter on \"{}\" has no value", filter.key()));
        // An unknown operation would otherwise make Compare answer false, and the caller would get
        // no matches without learning why.
        if (!osmira::services::Operation_IsValid(filter.operation()))
            throw RefusedCall(RefusedCall::Reason::Invalid,
                              fmt::format("The filter on \"{}\" has no known operation", filter.key()));
        const bool pattern =
            filter.operation() == osmira::services::LIKE || filter.operation() == osmira::services::NOT_LIKE;
        if (pattern && !filter.value().has_text())
            throw RefusedCall(RefusedCall::Reason::Invalid,
                              fmt::format("The pattern for \"{}\" is not text", filter.key()));
    }
}

bool PassesAll(const Match& match, std::span<const Filter> filters) {
    for (const Filter& filter : filters) {
        const auto entry = std::ranges::find(match.data(), filter.key(), &osmira::services::Entry::key);
        // A missing key fails NOT_EQUALS and NOT_LIKE too. Without filters the loop does not run
        // and the match passes.
        if (entry == match.data().end() || !Passes(entry->value(), filter)) return false;
    }
    return true;
}

} // namespace Services
