/*
 * Builds Latin anatomical names for English ones that a caller's lists lack, and puts Latin names
 * into the plural or the genitive. Compose takes the English name apart, asks the caller's find
 * function for the pieces, and falls back on Phrase, which translates a head noun and its
 * adjectives from the tables here. Genitive and Plural both go through Decline, which changes a
 * name word by word by means of the irregular words first and the endings after them. An empty
 * string means that no Latin could be made.
 */
#include "content/names/latin.h"

#include "content/names/words.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace Content::Latin {
namespace {

struct Noun {
    std::string_view english, latin;
    // 'm', 'f' or 'n', which Agree uses to choose the adjective's ending.
    char gender;
};
/// The heads of the names that the lists lack.
constexpr Noun Nouns[] = {
    {"artery", "arteria", 'f'},  {"vein", "vena", 'f'},        {"branch", "ramus", 'm'},
    {"trunk", "truncus", 'm'},   {"part", "pars", 'f'},        {"segment", "segmentum", 'n'},
    {"lobe", "lobus", 'm'},      {"wall", "paries", 'm'},      {"nerve", "nervus", 'm'},
    {"muscle", "musculus", 'm'}, {"cavity", "cavitas", 'f'},   {"arch", "arcus", 'm'},
    {"duct", "ductus", 'm'},     {"root", "radix", 'f'},       {"ligament", "ligamentum", 'n'},
    {"tributary", "ramus", 'm'}, {"tree", "arbor", 'f'},       {"division", "divisio", 'f'},
    {"cusp", "cuspis", 'f'},     {"junction", "junctio", 'f'}, {"commissure", "commissura", 'f'},
};

/// Nominative, genitive, plural and genitive plural of the nouns that the endings do not tell.
struct Irregular {
    // Indexed by Form, so the order must match that enum.
    std::string_view forms[4];
};
// These are looked up before the endings, which would mislead: "corpus" would become "corpi" by
// the rule for -us, and "dexter" fits no ending at all.
constexpr Irregular Irregulars[] = {
    {{"pars", "partis", "partes", "partium"}},
    {{"paries", "parietis", "parietes", "parietum"}},
    {{"radix", "radicis", "radices", "radicum"}},
    {{"caput", "capitis", "capita", "capitum"}},
    {{"corpus", "corporis", "corpora", "corporum"}},
    {{"cavitas", "cavitatis", "cavitates", "cavitatum"}},
    {{"arcus", "arcus", "arcus", "arcuum"}},
    {{"ductus", "ductus", "ductus", "ductuum"}},
    {{"plexus", "plexus", "plexus", "plexuum"}},
    {{"sinus", "sinus", "sinus", "sinuum"}},
    {{"ganglion", "ganglii", "ganglia", "gangliorum"}},
    {{"os", "ossis", "ossa", "ossium"}},
    {{"pes", "pedis", "pedes", "pedum"}},
    {{"cor", "cordis", "corda", "cordium"}},
    {{"dexter", "dextri", "dextri", "dextrorum"}},
    {{"sinister", "sinistri", "sinistri", "sinistrorum"}},
    {{"manus", "manus", "manus", "manuum"}},
    {{"superius", "superioris", "superiora", "superiorum"}},
    {{"inferius", "inferioris", "inferiora", "inferiorum"}},
    {{"anterius", "anterioris", "anteriora", "anteriorum"}},
    {{"posterius", "posterioris", "posteriora", "posteriorum"}},
    {{"majus", "majoris", "majora", "majorum"}},
    {{"minus", "minoris", "minora", "minorum"}},
    {{"arbor", "arboris", "arbores", "arborum"}},
    {{"cuspis", "cuspidis", "cuspides", "cuspidum"}},
};

// Unscoped, since its values serve as indices into the forms of Irregular and Ending.
enum Form { Nominative, GenitiveForm, PluralForm, GenitivePlural };

/// Endings of nouns and adjectives, with what they become in each form; the longest that fits rules.
struct Ending {
    std::string_view forms[4];
};
constexpr Ending Endings[] = {
    {{"ior", "ioris", "iores", "iorum"}}, {{"or", "oris", "ores", "orum"}}, {{"ns", "ntis", "ntes", "ntium"}},
    {{"ex", "icis", "ices", "icum"}},     {{"ix", "icis", "ices", "icum"}}, {{"io", "ionis", "iones", "ionum"}},
    {{"us", "i", "i", "orum"}},           {{"um", "i", "a", "orum"}},       {{"is", "is", "es", "ium"}},
    {{"e", "is", "ia", "ium"}},           {{"a", "ae", "ae", "arum"}},
};
/// Words that are already in the genitive, or plural, and so stay as they are after the head.
constexpr std::string_view Unchanging[] = {"ae", "i", "orum", "arum", "ium"};

// The word is matched in the form it has now, not necessarily the nominative. For "anteriores"
// from plural to genitive plural, both "es" and "iores" fit; the longer gives "anteriorum", the
// shorter would give "anteriorium". A word that fits nothing comes back as it was.
std::string Change(const std::string& word, Form from, Form to) {
    for (const Irregular& irregular : Irregulars)
        if (word == irregular.forms[from]) return std::string(irregular.forms[to]);
    const Ending* best = nullptr;
    for (const Ending& ending : Endings)
        if (word.ends_with(ending.forms[from]) && (!best || ending.forms[from].size() > best->forms[from].size()))
            best = &ending;
    if (!best) return word;
    return word.substr(0, word.size() - best->forms[from].size()) + std::string(best->forms[to]);
}

// The irregular nominatives are ruled out first, because "pes" ends like a plural, and "arcus" is
// the same in both numbers and is taken as singular. An ending in -a proves nothing, as "arteria"
// is singular, so plurals such as "corpora" are recognised from the table.
bool IsPluralHead(const std::string& word) {
    if (std::ranges::any_of(Irregulars, [&](const Irregular& irregular) { return word == irregular.forms[0]; }))
        return false;
    return word.ends_with("ae") || word.ends_with("i") || word.ends_with("es") ||
           std::ranges::any_of(Irregulars, [&](const Irregular& irregular) { return word == irregular.forms[2]; });
}

// After a singular head, a word that looks like a genitive describes the head and does not change
// with it: the genitive of "arcus aortae" keeps "aortae". After a plural head only words in -es or
// -a change.
bool StaysAfterHead(const std::string& word, bool isPlural) {
    if (isPlural) return !word.ends_with("es") && !word.ends_with("a");
    return std::ranges::any_of(Unchanging, [&](std::string_view ending) { return word.ends_with(ending); });
}

// The first word decides whether the whole name is plural already, and a plural stays plural:
// "Rami" gives the genitive "ramorum". "Arteria choroidalis posterior" gives the genitive
// "arteriae choroidalis posterioris" and the plural "Arteriae choroidales posteriores".
std::string Decline(std::string_view nominative, bool toPlural, bool toGenitive) {
    auto words = Words::Split(Words::LowerInitial(std::string(nominative)), ' ');
    if (words.empty() || words[0].empty()) return {};
    const bool isPlural = IsPluralHead(words[0]);
    const Form from = isPlural ? PluralForm : Nominative;
    const Form to =
        isPlural || toPlural ? (toGenitive ? GenitivePlural : PluralForm) : (toGenitive ? GenitiveForm : Nominative);
    // Happens when a plural is asked for its plural; the name is returned with its own capital.
    if (from == to) return std::string(nominative);
    std::string declined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool stays = i > 0 && StaysAfterHead(words[i], isPlural);
        declined += (i > 0 ? " " : "") + (stays ? words[i] : Change(words[i], from, to));
    }
    // A genitive stays in lower case because Compose puts it after another noun.
    if (!toGenitive && !declined.empty()) declined[0] = char(std::toupper(static_cast<unsigned char>(declined[0])));
    return declined;
}

/// An English adjective as a Latin one in the masculine, and whether it comes last, as the words of place do.
struct Adjective {
    std::string latin;
    bool isOfPlace;
};

// These come before the derivations, for words whose Latin the English ending does not give. The
// Latin is masculine except for "vermis", which Agree leaves alone.
constexpr std::pair<std::string_view, std::string_view> AdjectiveWords[] = {
    {"anterior", "anterior"},
    {"posterior", "posterior"},
    {"superior", "superior"},
    {"inferior", "inferior"},
    {"upper", "superior"},
    {"lower", "inferior"},
    {"major", "major"},
    {"minor", "minor"},
    {"greater", "major"},
    {"lesser", "minor"},
    {"medial", "medialis"},
    {"lateral", "lateralis"},
    {"middle", "medius"},
    {"deep", "profundus"},
    {"superficial", "superficialis"},
    {"internal", "internus"},
    {"external", "externus"},
    {"common", "communis"},
    {"proper", "proprius"},
    {"accessory", "accessorius"},
    {"great", "magnus"},
    {"small", "parvus"},
    {"first", "primus"},
    {"second", "secundus"},
    {"third", "tertius"},
    {"fourth", "quartus"},
    {"fifth", "quintus"},
    {"recurrent", "recurrens"},
    {"perforating", "perforans"},
    {"communicating", "communicans"},
    {"descending", "descendens"},
    {"ascending", "ascendens"},
    {"circumflex", "circumflexus"},
    {"transverse", "transversus"},
    {"oblique", "obliquus"},
    {"long", "longus"},
    {"short", "brevis"},
    {"central", "centralis"},
    {"vermian", "vermis"},
};
// Searched with a space on either side of the word, so that part of a longer word cannot match.
// Each entry, the first and last included, needs both spaces. The forms are masculine because the
// search comes before Agree.
constexpr std::string_view PlaceWords =
    " anterior posterior superior inferior major minor medialis lateralis medius "
    "profundus superficialis internus externus communis proprius primus secundus "
    "tertius quartus quintus dorsalis palmaris plantaris ventralis apicalis basalis ";
/// How English adjectives of Latin origin end in Latin.
constexpr std::pair<std::string_view, std::string_view> Derivations[] = {
    {"eous", "eus"}, {"ous", "osus"},  {"al", "alis"},    {"ar", "aris"}, {"ate", "atus"}, {"ic", "icus"},
    {"ine", "inus"}, {"ary", "arius"}, {"oid", "oideus"}, {"ent", "ens"}, {"ant", "ans"},
};

std::optional<Adjective> AdjectiveOf(std::string word) {
    // "postero-lateral" is thus handled as "posterolateral" and becomes "posterolateralis".
    std::erase(word, '-');
    std::string latin;
    if (const auto known =
            std::ranges::find(AdjectiveWords, word, &std::pair<std::string_view, std::string_view>::first);
        known != std::end(AdjectiveWords)) {
        latin = known->second;
    } else {
        // The first ending that fits wins, so "eous" must stand before "ous": "cutaneous" gives
        // "cutaneus", not "cutaneosus". At least three letters must remain before the ending, so
        // "renal" gives "renalis" but "oral" gives nothing.
        for (const auto& [english, ending] : Derivations)
            if (latin.empty() && word.ends_with(english) && word.size() > english.size() + 2)
                latin = word.substr(0, word.size() - english.size()) + std::string(ending);
    }
    if (latin.empty()) return std::nullopt;
    return Adjective{latin, PlaceWords.find(" " + latin + " ") != std::string_view::npos};
}

/// The masculine form as it agrees with a noun of this gender.
std::string Agree(const std::string& adjective, char gender) {
    // Each ending replaced below has two letters. "profundus" becomes "profunda" or "profundum",
    // "medialis" has the neuter "mediale", and "superior" has "superius". Adjectives in -ns, such
    // as "perforans", are the same in all genders.
    const std::string stem = adjective.substr(0, adjective.size() - 2);
    if (gender == 'm' || adjective == "vermis") return adjective;
    if (adjective.ends_with("us")) return stem + (gender == 'f' ? "a" : "um");
    if (adjective.ends_with("is")) return gender == 'f' ? adjective : stem + "e";
    if (adjective.ends_with("or")) return gender == 'f' ? adjective : stem + "us";
    return adjective;
}

/// "Posterior medial choroidal artery" as "arteria choroidalis posterior medialis".
std::string Phrase(const std::string& english) {
    auto words = Words::Split(english, ' ');
    std::string head = words.back();
    bool isPlural = false;
    // The longer endings are tested first, since they also end in s: "arteries" gives "artery",
    // "branches" gives "branch", and "veins" gives "vein".
    if (head.ends_with("ies")) {
        head = head.substr(0, head.size() - 3) + "y";
        isPlural = true;
    } else if (head.ends_with("ches")) {
        head.resize(head.size() - 2);
        isPlural = true;
    } else if (head.ends_with("s")) {
        head.pop_back();
        isPlural = true;
    }
    const auto noun = std::ranges::find(Nouns, head, &Noun::english);
    if (noun == std::end(Nouns)) return {};
    // The adjective nearest the noun in English comes first after it in Latin; those of place come last, in order.
    std::string described, placed;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const auto adjective = AdjectiveOf(words[i]);
        // One unknown word gives up the whole phrase, so that no English is left among the Latin.
        if (!adjective) return {};
        const std::string agreeing = " " + Agree(adjective->latin, noun->gender);
        if (adjective->isOfPlace)
            placed += agreeing;
        else
            described.insert(0, agreeing);
    }
    const std::string latin = std::string(noun->latin) + described + placed;
    // The phrase is built in the singular, where gender and order are settled, and then declined
    // as a whole: "posterior intercostal arteries" passes through "arteria intercostalis
    // posterior" to "Arteriae intercostales posteriores".
    return isPlural ? Plural(latin) : latin;
}

} // namespace

std::string Genitive(std::string_view nominative) {
    return Decline(nominative, false, true);
}

std::string Plural(std::string_view nominative) {
    return Decline(nominative, true, false);
}

// The find function must return an empty string for a name it does not know. The tables here are
// in lower case and compared exactly, so the English has to be in lower case as well.
std::string Compose(std::string_view english, const std::function<std::string(std::string_view)>& find) {
    std::string name(english);
    if (name.starts_with("set of ")) name.erase(0, std::string_view("set of ").size());
    if (name.find(" to ") != std::string::npos) return {};

    std::string latin;
    // The split is at the first " of ", four characters long. For "branch of basilar artery",
    // Phrase can supply "ramus"; if find knows the rest as "Arteria basilaris", the result is
    // "Ramus arteriae basilaris".
    if (const auto of = name.find(" of "); of != std::string::npos) {
        const std::string part = name.substr(0, of), whole = name.substr(of + 4);
        std::string partLatin = find(part);
        if (partLatin.empty()) partLatin = Phrase(part);
        // The whole must come from find; it is not put together by Phrase, and it is not looked up
        // if the part has no Latin.
        const std::string wholeLatin = partLatin.empty() ? "" : find(whole);
        if (!wholeLatin.empty()) latin = partLatin + " " + Genitive(wholeLatin);
    } else if (name.ends_with("s") && name.find(' ') != std::string::npos) {
        // A plural that the lists have in the singular.
        std::string singular = name.ends_with("ies")    ? name.substr(0, name.size() - 3) + "y"
                               : name.ends_with("ches") ? name.substr(0, name.size() - 2)
                                                        : name.substr(0, name.size() - 1);
        // The listed singular is preferred to a translation, since it may hold words that the
        // tables here lack.
        if (const std::string one = find(singular); !one.empty()) latin = Plural(one);
    }
    // A name with " of " that failed above fails here too, because "of" is no adjective.
    if (latin.empty()) latin = Phrase(name);
    if (!latin.empty()) latin[0] = char(std::toupper(static_cast<unsigned char>(latin[0])));
    return latin;
}

} // namespace Content::Latin
