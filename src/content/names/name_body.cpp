#include "content/names/name_body.h"

#include "content/model/body_model.h"
#include "content/names/terminology.h"
#include "content/names/words.h"

#include <fmt/format.h>

#include <algorithm>

namespace Content {
namespace {

constexpr std::string_view SchematicNote =
    "This model is schematic: it shows the place and rough shape of the structure.";

void Fill(std::string& text, const std::string& with) {
    if (text.empty()) text = with;
}

void FillNames(Text& names, const StructureWords& words) {
    Fill(names.eng, words.english);
    Fill(names.sk, words.slovak);
    Fill(names.cz, words.czech);
    Fill(names.de, words.german);
    Fill(names.es, words.spanish);
}

/// The nearest class that says more than the name does: "long bone" for "Left femur", and not "femur".
std::string KindOf(const Structure& structure) {
    const std::string name = Words::Lower(structure.name);
    const auto nameWords = Words::Split(name, ' ');
    const auto saysMore = [&](const std::string& kind) {
        return std::ranges::any_of(Words::Split(kind, ' '),
                                   [&](const std::string& word) { return std::ranges::count(nameWords, word) == 0; });
    };
    const auto kind = std::ranges::find_if(structure.isA, saysMore);
    return kind == structure.isA.end() ? "" : *kind;
}

std::string PlainDescription(const Structure& structure) {
    const std::string name = Words::LowerInitial(structure.name);
    const std::string kind = KindOf(structure);
    const auto other =
        std::ranges::find_if(structure.partOf, [&](const std::string& whole) { return whole != Words::Lower(name); });
    const std::string whole = other != structure.partOf.end() ? *other : Words::LowerInitial(structure.parent);

    if (kind.empty()) {
        return whole.empty() ? fmt::format("This is the {}.", name)
                             : fmt::format("This is the {}, a part of the {}.", name, whole);
    }
    const std::string_view article =
        std::string_view("aeiou").find(kind.front()) == std::string_view::npos ? "a" : "an";
    const std::string what = fmt::format("This is the {}, {} {}.", name, article, kind);
    return whole.empty() ? what : fmt::format("{} It is part of the {}.", what, whole);
}

void Name(Structure& structure, const Terminology& terminology) {
    const StructureWords words = terminology.Find(structure.name);
    Fill(structure.latinName, words.latin);
    FillNames(structure.displayName, words);

    std::string& description = structure.description.eng;
    Fill(description, words.description);
    if (description.empty()) description = PlainDescription(structure);
    if (structure.schematic) description += fmt::format("\\n{}", SchematicNote);

    for (PaintedSubpart& subpart : structure.subparts) Fill(subpart.latinName, terminology.Find(subpart.name).latin);
}

} // namespace

void NameBody(BodyModel& body, const Terminology& terminology) {
    for (Structure& structure : body.Structures()) Name(structure, terminology);
    for (Animation& animation : body.Animations()) {
        const StructureWords words =
            terminology.Find(animation.displayName.eng.empty() ? animation.id : animation.displayName.eng);
        FillNames(animation.displayName, words);
        Fill(animation.description.eng, words.description);
    }
}

} // namespace Content
