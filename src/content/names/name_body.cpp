#include "content/names/name_body.h"

#include "content/model/body_model.h"
#include "content/names/terminology.h"
#include "content/names/words.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Content {
namespace {

/// By `TextLanguage`.
constexpr std::array<std::string_view, TextLanguageCount> SchematicNotes = {
    "This model is schematic: it shows the place and rough shape of the structure.",
    "Tento model je schematický: ukazuje polohu a približný tvar štruktúry.",
    "Tento model je schematický: ukazuje polohu a přibližný tvar struktury.",
    "Dieses Modell ist schematisch: Es zeigt die Lage und die ungefähre Form der Struktur.",
    "Este modelo es esquemático: muestra la posición y la forma aproximada de la estructura."};

void Fill(std::string& text, const std::string& with) {
    if (text.empty()) text = with;
}

/// The texts of `text` by `TextLanguage`.
template <class AnyText>
auto InEachLanguage(AnyText& text) {
    return std::array{&text.eng, &text.sk, &text.cz, &text.de, &text.es};
}

const std::string& NameIn(const StructureWords& words, TextLanguage language) {
    return *std::array{&words.english, &words.slovak, &words.czech, &words.german,
                       &words.spanish}[std::size_t(language)];
}

/// A name as the data's ontology words it ("Set of lumbricals of left hand", "Wall of left atrium"), as a teacher
/// would write it ("Lumbricals of left hand", "Left atrial wall"). A clinician calls a secondary tooth permanent.
std::string AsTeachersWriteIt(std::string name) {
    const auto strip = [&name](std::string_view opening) {
        if (!Words::Lower(name).starts_with(opening)) return false;
        name.erase(0, opening.size());
        if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        return true;
    };
    if (Words::Lower(name).ends_with(" tooth")) Words::ReplaceAll(name, " secondary ", " permanent ");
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

/// What a plain description says, in one language; a word that the language lacks is empty.
struct PlainFacts {
    std::string name, kind, whole;
    /// What an article before the kind agrees with.
    char kindGender = Wording::UnknownGender;
};

/// The kind with the article that German or Spanish puts before it, where its gender is known.
std::string WithArticle(const PlainFacts& facts, std::string_view masculine, std::string_view feminine) {
    switch (facts.kindGender) {
    case 'm':
    case 'n': return fmt::format("{} {}", masculine, facts.kind);
    case 'f': return fmt::format("{} {}", feminine, facts.kind);
    case 'M':
    case 'F':
    case 'N': return facts.kind;
    default: return fmt::format("({})", facts.kind);
    }
}

std::string PlainDescription(TextLanguage language, const PlainFacts& facts) {
    const auto sentences = [&](std::string_view is, std::string_view isA, std::string_view partOf,
                               const std::string& kind) {
        std::string text = fmt::format(fmt::runtime(is), facts.name);
        if (!facts.kind.empty()) text.insert(text.size() - 1, fmt::format(fmt::runtime(isA), kind));
        return facts.whole.empty() ? text : text + " " + fmt::format(fmt::runtime(partOf), facts.whole);
    };
    switch (language) {
    case TextLanguage::English: {
        if (facts.kind.empty()) {
            return facts.whole.empty() ? fmt::format("This is the {}.", facts.name)
                                       : fmt::format("This is the {}, a part of the {}.", facts.name, facts.whole);
        }
        const std::string_view article =
            std::string_view("aeiou").find(facts.kind.front()) == std::string_view::npos ? "a" : "an";
        return sentences("This is the {}.", ", {}", "It is part of the {}.", fmt::format("{} {}", article, facts.kind));
    }
    case TextLanguage::Slovak: return sentences("Toto je {}.", ", {}", "Je súčasťou celku, ktorým je {}.", facts.kind);
    case TextLanguage::Czech: return sentences("Toto je {}.", ", {}", "Je součástí celku, kterým je {}.", facts.kind);
    case TextLanguage::German:
        return sentences("Dies ist die Struktur „{}“.", ", {}", "Sie ist Teil der Struktur „{}“.",
                         WithArticle(facts, "ein", "eine"));
    case TextLanguage::Spanish:
        return sentences("Esta es la estructura «{}».", ", {}", "Forma parte de la estructura «{}».",
                         WithArticle(facts, "un", "una"));
    }
    return {};
}

/// The name, kind and whole of `structure` in each language, where it has them; the Latin stands in for a name that a
/// language lacks.
std::array<PlainFacts, TextLanguageCount> FactsOf(const Structure& structure, const Terminology& terminology) {
    const std::string name = Words::Lower(NameOf(structure));
    const auto other = std::ranges::find_if(structure.partOf, [&](const std::string& whole) { return whole != name; });
    const std::string whole = other != structure.partOf.end() ? *other : structure.parent;
    const std::string kind = KindOf(structure);
    const StructureWords wholeWords = whole.empty() ? StructureWords{} : terminology.Find(whole);
    const StructureWords kindWords = kind.empty() ? StructureWords{} : terminology.Find(kind);

    std::array<PlainFacts, TextLanguageCount> inEach;
    for (std::size_t i = 0; i < TextLanguageCount; ++i) {
        const auto language = static_cast<TextLanguage>(i);
        PlainFacts& facts = inEach[i];
        if (language == TextLanguage::English) {
            facts = {.name = Words::LowerInitial(NameOf(structure)), .kind = kind, .whole = Words::LowerInitial(whole)};
            continue;
        }
        // German keeps the capital of its nouns, and German and Spanish give a name in quotes as it stands.
        const bool quotesNames = language == TextLanguage::German || language == TextLanguage::Spanish;
        const auto inText = [&](const std::string& word) { return quotesNames ? word : Words::LowerInitial(word); };
        const std::string& own = *InEachLanguage(structure.displayName)[i];
        facts.name = inText(own.empty() ? NameOf(structure) : own);
        if (!whole.empty()) {
            const std::string& wholeName = NameIn(wholeWords, language);
            facts.whole = inText(wholeName.empty() ? wholeWords.latin : wholeName);
        }
        facts.kind = NameIn(kindWords, language);
        if (!facts.kind.empty() && !(language == TextLanguage::German && Words::OpensWithGermanNoun(facts.kind)))
            facts.kind = Words::LowerInitial(facts.kind);
        facts.kindGender = kindWords.genders[i];
    }
    return inEach;
}

void Name(Structure& structure, const Terminology& terminology) {
    const StructureWords words = terminology.Find(NameOf(structure));
    Fill(structure.latinName, words.latin);
    FillNames(structure.displayName, words, structure.latinName);
    const auto synonyms = InEachLanguage(structure.synonyms);
    for (std::size_t i = 0; i < TextLanguageCount; ++i) Fill(*synonyms[i], words.synonyms[i]);

    const auto descriptions = InEachLanguage(structure.description);
    for (std::size_t i = 0; i < TextLanguageCount; ++i) Fill(*descriptions[i], words.descriptions[i]);
    // A structure that nothing is written about gets a plain description in every language.
    if (descriptions[0]->empty()) {
        const auto facts = FactsOf(structure, terminology);
        for (std::size_t i = 0; i < TextLanguageCount; ++i)
            Fill(*descriptions[i], PlainDescription(static_cast<TextLanguage>(i), facts[i]));
    }
    for (std::size_t i = 0; i < TextLanguageCount; ++i) {
        if (structure.schematic && !descriptions[i]->empty())
            *descriptions[i] += fmt::format("\\n{}", SchematicNotes[i]);
    }

    for (PaintedSubpart& subpart : structure.subparts) Fill(subpart.latinName, terminology.Find(subpart.name).latin);
}

} // namespace

void NameBody(BodyModel& body, const Terminology& terminology) {
    for (Structure& structure : body.Structures()) Name(structure, terminology);
    for (Animation& animation : body.Animations()) {
        const StructureWords words =
            terminology.Find(animation.displayName.eng.empty() ? animation.id : animation.displayName.eng);
        FillNames(animation.displayName, words, {});
        const auto descriptions = InEachLanguage(animation.description);
        for (std::size_t i = 0; i < TextLanguageCount; ++i) Fill(*descriptions[i], words.descriptions[i]);
    }
}

} // namespace Content
