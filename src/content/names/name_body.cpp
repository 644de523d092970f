#include "content/names/name_body.h"

#include "content/model/body_model.h"
#include "content/names/terminology.h"
#include "content/names/words.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Content {
namespace {

constexpr std::string_view SchematicNote =
    "This model is schematic: it shows the place and rough shape of the structure.";

void Fill(std::string& text, const std::string& with) {
    if (text.empty()) text = with;
}

/// A name as the data's ontology words it ("Set of lumbricals of left hand", "Wall of left atrium"), as a teacher
/// would write it ("Lumbricals of left hand", "Left atrial wall").
std::string AsTeachersWriteIt(std::string name) {
    const auto strip = [&name](std::string_view opening) {
        if (!Words::Lower(name).starts_with(opening)) return false;
        name.erase(0, opening.size());
        if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        return true;
    };
    strip("set of ");
    constexpr std::pair<std::string_view, std::string_view> Chambers[] = {{"atrium", "atrial"},
                                                                          {"ventricle", "ventricular"}};
    for (const std::string_view piece : {"wall", "cavity", "trunk", "tributary"}) {
        if (!strip(fmt::format("{} of ", piece))) continue;
        for (const auto& [chamber, adjective] : Chambers)
            if (name.ends_with(chamber))
                return fmt::format("{}{} {}", name.substr(0, name.size() - chamber.size()), adjective, piece);
        return fmt::format("{} ({})", name, piece == "trunk" ? "main trunk" : piece);
    }
    return name;
}

/// Slovak, Czech and German anatomy is taught in Latin, so a name that a language lacks is given in Latin, and in
/// English only where there is no Latin either.
void FillNames(Text& names, const StructureWords& words, const std::string& latin) {
    Fill(names.eng, AsTeachersWriteIt(words.english));
    for (auto [name, own] : {std::pair{&names.sk, &words.slovak}, std::pair{&names.cz, &words.czech},
                             std::pair{&names.de, &words.german}, std::pair{&names.es, &words.spanish}}) {
        Fill(*name, *own);
        Fill(*name, latin);
    }
}

const std::string& NameOf(const Structure& structure) {
    return structure.namedAs.empty() ? structure.name : structure.namedAs;
}

/// The nearest class that says more than the name does: "long bone" for "Left femur", and not "femur".
std::string KindOf(const Structure& structure) {
    const std::string name = Words::Lower(NameOf(structure));
    const auto nameWords = Words::Split(name, ' ');
    const auto saysMore = [&](const std::string& kind) {
        return std::ranges::any_of(Words::Split(kind, ' '),
                                   [&](const std::string& word) { return std::ranges::count(nameWords, word) == 0; });
    };
    const auto kind = std::ranges::find_if(structure.isA, saysMore);
    return kind == structure.isA.end() ? "" : *kind;
}

std::string PlainDescription(const Structure& structure) {
    const std::string name = Words::LowerInitial(NameOf(structure));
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
    const StructureWords words = terminology.Find(NameOf(structure));
    Fill(structure.latinName, words.latin);
    FillNames(structure.displayName, words, structure.latinName);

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
        FillNames(animation.displayName, words, {});
        Fill(animation.description.eng, words.description);
    }
}

} // namespace Content
