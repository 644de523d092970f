/*
 * Splits, lowers and replaces UTF-8 text byte by byte, treating an accented capital as a pair of
 * bytes only where the first letter of a term is lowered.
 */
#include "content/names/words.h"

#include <algorithm>
#include <ranges>

namespace Content::Words {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (const auto piece : std::views::split(text, separator)) pieces.emplace_back(piece.begin(), piece.end());
    return pieces;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The bytes of an accented letter lie outside A to Z, so they pass through unchanged.
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    return lower;
}

std::string LowerInitial(std::string text) {
    // Compared as prefixes, so that a name with an ending, such as "Achilles", keeps its capital
    // too.
    constexpr std::string_view Eponyms[] = {"Achill", "Eustach", "Bartholin", "Cowper", "Corti", "Bowman", "Henle"};
    if (std::ranges::any_of(Eponyms, [&](std::string_view name) { return text.starts_with(name); })) return text;

    // Every one of these letters takes two bytes.
    constexpr std::string_view Capitals = "ÁÄČĎÉÍĽŇÓÖŘŠŤÚÜŽ";
    constexpr std::string_view Smalls = "áäčďéíľňóöřšťúüž";
    // Both lists have the same order, so one offset serves both: "Č" at byte 4 becomes the "č" at
    // byte 4.
    for (std::size_t at = 0; at < Capitals.size(); at += 2) {
        if (text.starts_with(Capitals.substr(at, 2))) return text.replace(0, 2, Smalls.substr(at, 2));
    }
    return text.replace(0, 1, Lower(text.substr(0, 1)));
}

bool OpensWithGermanNoun(std::string_view text) {
    constexpr std::string_view Articles[] = {"des", "der", "eines", "einer"};
    constexpr std::string_view LatinNouns[] = {"Musculus", "Vena", "Arteria", "Nervus"};
    const auto words = Split(text, ' ');
    // The size test must come first, as words[1] exists only beyond it. "Kopf des Femurs" passes
    // by its article; "Großer Rollhügel" does not pass.
    return words.size() <= 1 || std::ranges::find(Articles, words[1]) != std::end(Articles) ||
           std::ranges::find(LatinNouns, words[0]) != std::end(LatinNouns);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so replacing "a" with "aa" ends, and turns
    // "aba" into "aabaa".
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace Content::Words
