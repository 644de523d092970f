/*
 * Moves a side between languages: "left" or "right" is cut out of an English name, and the fitting
 * word is put into a translation. `SplitSide` gives the side, the bare name and whether the side
 * belongs to the whole; `WithSide` takes that result with a wording of the bare name. The form
 * comes from a table by gender, which is either given with the wording or, in Latin and Spanish,
 * read from its words by ordered lists of rules. The tables are constant and nothing is kept
 * between calls.
 */
#include "content/names/sides.h"

#include "content/names/words.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>
#include <span>

namespace Content {
namespace {

// A letter's place here is the index of its form in `SideWords`, so the two orders must stay the
// same: 'f' is at 1, which gives "sinistra" in Latin.
constexpr std::string_view Genders = "mfnMFN";

/// Left and right in the order of `Genders`, then abbreviated.
struct SideWords {
    // The one place beyond the genders, index 6, holds the abbreviation.
    std::array<std::string_view, Genders.size() + 1> left, right;
};
// Rows stand in the order of `TermLanguage`, which indexes them. Slovak, Czech and German forms
// have a capital because they open the name; Latin and Spanish forms follow it.
constexpr std::array<SideWords, TermLanguageCount> Forms = {{
    {{"sinister", "sinistra", "sinistrum", "sinistri", "sinistrae", "sinistra", "sin."},
     {"dexter", "dextra", "dextrum", "dextri", "dextrae", "dextra", "dext."}},
    {{"Ľavý", "Ľavá", "Ľavé", "Ľavé", "Ľavé", "Ľavé", "(vľavo)"},
     {"Pravý", "Pravá", "Pravé", "Pravé", "Pravé", "Pravé", "(vpravo)"}},
    {{"Levý", "Levá", "Levé", "Levé", "Levé", "Levá", "(vlevo)"},
     {"Pravý", "Pravá", "Pravé", "Pravé", "Pravé", "Pravá", "(vpravo)"}},
    {{"Linker", "Linke", "Linkes", "Linke", "Linke", "Linke", "(links)"},
     {"Rechter", "Rechte", "Rechtes", "Rechte", "Rechte", "Rechte", "(rechts)"}},
    {{"izquierdo", "izquierda", "izquierdo", "izquierdos", "izquierdas", "izquierdos", "(izq.)"},
     {"derecho", "derecha", "derecho", "derechos", "derechas", "derechos", "(der.)"}},
}};

/// Words, or endings of words, that share a gender; separated by spaces.
struct GenderRule {
    char gender;
    std::string_view words;
};
// Whole words, tried before the endings because many would be misread by them: "corpus" is neuter,
// though "us" would make it masculine.
constexpr GenderRule LatinNouns[] = {
    {'m', "ren pulmo tendo ureter testis canalis margo apex cortex fornix vomer pons axis dens pes pollex hallux index "
          "venter "
          "trochanter unguis paries"},
    {'f', "pars cartilago phalanx facies radix basis pelvis auris iris lens manus epididymis appendix cuspis meninx "
          "cervix raphe arbor"},
    {'n', "os caput corpus crus foramen rete tuber chiasma diaphragma stroma vas cornu genu ganglion"},
    {'M', "levatores rotatores canales dentes"},
    {'N', "ossa ligamenta vasa"}};
constexpr GenderRule LatinEndings[] = {{'F', "ae"}, {'n', "um"}, {'m', "us or"}, {'f', "a io sis tas"}, {'M', "i"}};
/// In the genitive singular the side takes the form of the nominative plural.
constexpr GenderRule LatinGenitives[] = {
    {'M', "musculi ossis nervi pedis pulmonis renis ventriculi atrii oculi bulbi femoris humeri radii thalami "
          "hemispherii colliculi adductoris gyri rami trunci lobi sulci segmenti digiti"},
    {'F', "arteriae venae manus scapulae tibiae fibulae ulnae claviculae palpebrae glandulae partis radicis"}};
constexpr GenderRule SpanishNouns[] = {
    {'f', "falange raíz pelvis base laringe faringe mano sínfisis hipófisis apófisis red lente"},
    {'m', "diafragma quiasma platisma sistema psoas bíceps tríceps iris atlas páncreas rafe"}};
// The order counts: "articulación" ends in both "ión" and "ón", and is feminine only because the
// 'f' rule is tried before the 'm' rule.
constexpr GenderRule SpanishEndings[] = {
    {'F', "as iones"}, {'M', "os ores ales"}, {'f', "a ión d"}, {'m', "o or ón al ar"}};

// The first rule with a matching word decides, so earlier rules take precedence.
template <class Matches>
char FirstGender(std::span<const GenderRule> rules, Matches matches) {
    for (const GenderRule& rule : rules) {
        if (std::ranges::any_of(Words::Split(rule.words, ' '), matches)) return rule.gender;
    }
    return Wording::UnknownGender;
}

char GenderOfNoun(const std::string& noun, std::span<const GenderRule> nouns,
                  std::span<const GenderRule> endings = {}) {
    const char listed = FirstGender(nouns, [&](const std::string& word) { return word == noun; });
    if (listed != Wording::UnknownGender) return listed;
    return FirstGender(endings, [&](const std::string& ending) { return noun.ends_with(ending); });
}

// `words` must not be empty, since its first word is read as the head noun.
char LatinGender(const std::vector<std::string>& words, bool ofWhole) {
    if (ofWhole) {
        // The side is the last whole's, as in "Trunk of branch of left renal artery".
        for (const std::string& word : words | std::views::drop(1) | std::views::reverse) {
            // "Caput ossis femoris" is read from its end: "femoris" is listed under 'M', so the
            // left side becomes "sinistri". If no later word is listed, the head noun decides.
            if (const char gender = GenderOfNoun(word, LatinGenitives); gender != Wording::UnknownGender) return gender;
        }
    }
    return GenderOfNoun(words.front(), LatinNouns, LatinEndings);
}

char SpanishGender(const std::vector<std::string>& words, bool ofWhole) {
    if (ofWhole) {
        constexpr GenderRule Articles[] = {{'m', "del"}, {'f', "la"}, {'M', "los"}, {'F', "las"}};
        // The last article tells the gender of the last whole: "cabeza del fémur" has "del", so
        // the side is "izquierdo" and does not agree with "cabeza".
        for (const std::string& word : words | std::views::reverse) {
            if (const char gender = GenderOfNoun(word, Articles); gender != Wording::UnknownGender) return gender;
        }
    }
    return GenderOfNoun(words.front(), SpanishNouns, SpanishEndings);
}

char GenderOf(const Wording& wording, TermLanguage language, bool ofWhole) {
    // A given gender goes before any reading of nouns. Slovak, Czech and German have no rules
    // here, so without one they get the abbreviation.
    if (wording.gender != Wording::UnknownGender) return wording.gender;
    const auto words = Words::Split(Words::Lower(wording.text), ' ');
    if (language == TermLanguage::Latin) return LatinGender(words, ofWhole);
    if (language == TermLanguage::Spanish) return SpanishGender(words, ofWhole);
    return Wording::UnknownGender;
}

} // namespace

std::optional<SidedName> SplitSide(std::string_view english) {
    std::optional<SidedName> name;
    std::string bare;
    for (const std::string& word : Words::Split(Words::Lower(english), ' ')) {
        if (word != "left" && word != "right") {
            bare += (bare.empty() ? "" : " ") + word;
        } else if (name) {
            return std::nullopt;
        } else {
            // Only the words before the side are in `bare` at this point: "Head of left femur" has
            // "head of", so the side is the femur's. In "set of left ..." there is no such whole.
            const bool ofWhole = bare.ends_with(" of") && bare != "set of";
            name =
                SidedName{.side = word == "left" ? NamedSide::Left : NamedSide::Right, .bare = {}, .ofWhole = ofWhole};
        }
    }
    // Copied after the loop, as words that follow the side belong to the bare name too.
    if (name) name->bare = bare;
    return name;
}

std::string WithSide(const Wording& wording, TermLanguage language, const SidedName& name) {
    if (wording.text.empty()) return {};
    const SideWords& forms = Forms[static_cast<std::size_t>(language)];
    // An unknown gender is not found in `Genders`, and the minimum turns that `npos` into the
    // index of the abbreviation.
    const std::size_t form = std::min(Genders.find(GenderOf(wording, language, name.ofWhole)), Genders.size());
    const std::string_view side = (name.side == NamedSide::Left ? forms.left : forms.right)[form];

    const bool follows = language == TermLanguage::Latin || language == TermLanguage::Spanish || form == Genders.size();
    if (follows) return fmt::format("{} {}", wording.text, side);
    // The side now opens the name, so the wording gives up its capital, unless it opens with a
    // German noun.
    const bool keepsCapital = language == TermLanguage::German && Words::OpensWithGermanNoun(wording.text);
    return fmt::format("{} {}", side, keepsCapital ? wording.text : Words::LowerInitial(wording.text));
}

} // namespace Content
