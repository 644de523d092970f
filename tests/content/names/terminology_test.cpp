/*
 * Looks up English names of body structures, compares the names and descriptions that come back in
 * the other languages, and then runs the naming step over a small body. A Terminology is loaded
 * from a folder of tab-separated tables, with a term list as an optional second source, and Find
 * returns the words for one name. The first and last tests read the tables under the assets
 * folder, so rewording a row there can fail them. The others write a few rows to a temporary
 * folder, which keeps the expected words beside the rows they come from.
 */
#include "content/model/body_model.h"
#include "content/names/name_body.h"
#include "content/names/terminology.h"
#include "support/test_support.h"

namespace Content {
namespace {

using testing::HasSubstr;

Engine::Path Terms() {
    return Engine::Folders::Assets() / "body/terms";
}

// The side has to agree with its noun: "Left femur" gives "sinistrum" after the neuter "Os", while
// "Left calcaneal tendon" gives "sinister" after the masculine "Tendo". In a compound, languages
// differ on which part takes the side: Latin and Spanish put it on the thumb ("pollicis dextri"),
// Slovak, Czech and German on the phalanx ("Rechtes Grundglied des Daumens").
TEST(Terminology, InflectsSidesSeriesAndCompoundsInEveryLanguage) {
    const Terminology terminology(Terms());
    // The columns are English, Latin, Slovak, Czech, German and Spanish, in the order of the
    // vector built in the loop. "Left wing" covers a name without a translation: its English comes
    // back unchanged and the other five stay empty.
    const std::vector<std::string> cases[] = {
        {"Left femur", "Os femoris sinistrum", "Ľavá stehnová kosť", "Levá stehenní kost", "Linker Oberschenkelknochen",
         "Fémur izquierdo"},
        {"Right third rib", "Costa III dextra", "Pravé 3. rebro", "Pravé 3. žebro", "Rechte 3. Rippe",
         "Costilla III derecha"},
        {"Proximal phalanx of right thumb", "Phalanx proximalis pollicis dextri", "Pravý proximálny článok palca ruky",
         "Pravý proximální článek palce ruky", "Rechtes Grundglied des Daumens", "Falange proximal del pulgar derecho"},
        {"Left external oblique muscle", "Musculus obliquus externus abdominis sinister",
         "Ľavý vonkajší šikmý sval brucha", "Levý zevní šikmý sval břišní", "Linker äußerer schräger Bauchmuskel",
         "Músculo oblicuo externo izquierdo"},
        {"Left calcaneal tendon", "Tendo calcaneus sinister", "Ľavá Achillova šľacha", "Levá Achillova šlacha",
         "Linke Achillessehne", "Tendón calcáneo izquierdo"},
        {"Third ventricle", "Ventriculus tertius", "Tretia komora", "Třetí komora", "Dritter Ventrikel",
         "Tercer ventrículo"},
        {"Left wing", "", "", "", "", ""}};
    for (const auto& expected : cases) {
        const StructureWords words = terminology.Find(expected.front());
        EXPECT_EQ((std::vector{words.english, words.latin, words.slovak, words.czech, words.german, words.spanish}),
                  expected);
    }
}

// A bar in a cell separates names: the first becomes the name shown and the other goes to the
// synonyms, indexed by language. Both take the side, so "Stehnová kosť|Stehenná kosť" gives "Ľavá
// stehnová kosť" and "Ľavá stehenná kosť" for "Left femur".
TEST(Terminology, ShowsATranslationsFirstNameAndKeepsTheOthersThatTextbooksUseWithTheirSide) {
    const Testing::TemporaryFolder folder;
    // "Head of" and "of femur" are rows of their own that join into "Head of femur"; the second
    // holds its words already in the genitive, so they are used as written.
    Engine::ReplaceFile(folder / "own.tsv",
                        "english\tgenders\tlatin\tsk\tcz\n"
                        "Femur\tnffmm\tOs femoris\tStehnová kosť|Stehenná kosť\tStehenní kost|Kost stehenní\n"
                        "Head of\t\tCaput\tHlava\tHlava\nof femur\t\tfemoris\tstehnovej kosti\tkosti stehenní\n");
    const Terminology terminology(folder.Path());
    // Each row is the query, then the shown and the other name in Slovak, then the same pair in
    // Czech. "Head of femur" expects no other name, although "Femur" has one, because neither of
    // the two rows it is joined from has a bar.
    const std::vector<std::string> cases[] = {
        {"Femur", "Stehnová kosť", "Stehenná kosť", "Stehenní kost", "Kost stehenní"},
        {"Left femur", "Ľavá stehnová kosť", "Ľavá stehenná kosť", "Levá stehenní kost", "Levá kost stehenní"},
        {"Head of femur", "Hlava stehnovej kosti", "", "Hlava kosti stehenní", ""}};
    for (const auto& expected : cases) {
        const StructureWords words = terminology.Find(expected.front());
        const auto& synonyms = words.synonyms;
        EXPECT_EQ((std::vector{std::string(expected.front()), words.slovak, synonyms[std::size_t(TextLanguage::Slovak)],
                               words.czech, synonyms[std::size_t(TextLanguage::Czech)]}),
                  expected);
        EXPECT_EQ(synonyms[std::size_t(TextLanguage::English)], "");
    }
}

// The folder's own table wins cell by cell: "Kidney" takes the Latin "Ren" over the list's
// "Nephros", but its Spanish from the list, since the table has no Spanish column. Without a
// genders column the side's ending must come from the noun itself, as in "Ren sinister" and "Riñón
// izquierdo".
TEST(Terminology, FallsBackOnTheTermListAndReadsGendersFromItsNouns) {
    const Testing::TemporaryFolder folder;
    Engine::ReplaceFile(folder / "own.tsv", "english\tlatin\nKidney\tRen\n");
    // The list opens with a byte order mark and an empty line, ends its lines with CR LF, and
    // wraps each whole row in one pair of quotes with semicolons inside. English is the first
    // cell, Latin the second and Spanish the fourth.
    Engine::ReplaceFile(folder / "list.csv",
                        "\xEF\xBB\xBF\r\n"
                        "\"Kidney;Nephros;;Riñón;;;1\"\r\n"
                        "\"Plantaris muscle;Musculus plantaris;;Músculo plantar;;;2\"\r\n"
                        "\"Branch of ulnar artery;Ramus arteriae ulnaris;;Ramo de la arteria cubital;;;3\"\r\n"
                        "\"Hallux nail;Onyx;;;;;4\"\r\n");
    const Terminology terminology(folder.Path(), folder / "list.csv");
    // "Right plantaris" has to find the list's "Plantaris muscle". Where the noun's gender can't
    // be told, as with "Onyx", Latin falls back on the abbreviation "sin.", which needs no ending.
    // In the last case both sides are inflected in Latin, one per noun, while Spanish stays empty.
    const std::vector<std::string> cases[] = {
        {"Left kidney", "Ren sinister", "Riñón izquierdo"},
        {"Right plantaris", "Musculus plantaris dexter", "Músculo plantar derecho"},
        {"Branch of left ulnar artery", "Ramus arteriae ulnaris sinistrae", "Ramo de la arteria cubital izquierda"},
        {"Left hallux nail", "Onyx sin.", ""},
        {"Right branch of left ulnar artery", "Ramus dexter arteriae ulnaris sinistrae", ""}};
    for (const auto& expected : cases) {
        const StructureWords words = terminology.Find(expected.front());
        EXPECT_EQ((std::vector{words.english, words.latin, words.spanish}), expected);
    }
}

// With no table beside the list, Latin for an unlisted name is built from listed terms and known
// words. "Arteria superior cerebelli" turns into "arteriae superioris cerebelli" after "Ramus
// lateralis": noun and adjective change case, while "cerebelli", a genitive already, stays.
TEST(Terminology, PutsTogetherTheLatinThatNoListHasFromItsParts) {
    const Testing::TemporaryFolder folder;
    Engine::ReplaceFile(folder / "list.csv", "\"Superior cerebellar artery;Arteria superior cerebelli;;;;;1\"\n"
                                             "\"Middle cerebral artery;Arteria cerebri media;;;;;2\"\n"
                                             "\"Dorsal digital artery;Arteria digitalis dorsalis;;;;;3\"\n"
                                             "\"Renal artery;Arteria renalis;;;;;4\"\n"
                                             "\"Foot;Pes;;;;;5\"\n");
    const Terminology terminology(folder.Path(), folder / "list.csv");
    // "Set of" leaves no word of its own in the Latin but makes the term plural: "Arteria
    // digitalis dorsalis" becomes "Arteriae digitales dorsales". The last two names expect an
    // empty string: a name that can't be put together completely gets no Latin, not a partial one.
    const std::pair<const char*, const char*> cases[] = {
        {"Lateral branch of right superior cerebellar artery", "Ramus lateralis arteriae superioris cerebelli dextrae"},
        {"Posterior temporal branch of left middle cerebral artery",
         "Ramus temporalis posterior arteriae cerebri mediae sinistrae"},
        {"Trunk of superior segmental branch of right renal artery",
         "Truncus rami segmentalis superioris arteriae renalis dextrae"},
        {"Set of dorsal digital arteries", "Arteriae digitales dorsales"},
        {"Left thalamogeniculate artery", "Arteria thalamogeniculata sinistra"},
        {"Middle collateral vein", "Vena collateralis media"},
        {"Left apical segmental bronchial tree", "Arbor bronchialis segmentalis apicalis sinistra"},
        {"Anterior part of right superior cerebellar artery", "Pars anterior arteriae superioris cerebelli dextrae"},
        {"Dorsal digital artery of foot", "Arteria digitalis dorsalis pedis"},
        {"Medial plantar digital vein of foot", "Vena digitalis medialis plantaris pedis"},
        {"Branch of left middle cerebral artery to left angular gyrus", ""},
        {"Left lobe branch of renal artery", ""}};
    for (const auto& [english, latin] : cases) EXPECT_EQ(terminology.Find(english).latin, latin) << english;
}

// Columns from several tables are merged under the same English name. For "third", {n} becomes the
// word "third" in English but the figure 3 in German and Spanish, and {r} becomes "III". The side
// plays no part in choosing a description.
TEST(Terminology, GivesADescriptionInEachLanguageThatATableHas) {
    const Testing::TemporaryFolder folder;
    // The last two rows give only the English cell, so "Long head of biceps brachii" has no
    // description of its own and must take that of the whole muscle.
    Engine::ReplaceFile(folder / "a.tsv", "english\tdescription\tdescription_de\n"
                                          "{n} rib\tThe {n} rib.\tDie {n}. Rippe.\n"
                                          "Biceps brachii\tIt bends the elbow.\tEr beugt den Ellenbogen.\n"
                                          "Long head of\nof biceps brachii\n");
    Engine::ReplaceFile(folder / "b.tsv", "english\tdescription_sk\tdescription_es\n"
                                          "{n} rib\t{r}. rebro.\tLa costilla {n}.ª.\n"
                                          "Biceps brachii\tOhýba lakeť.\n");
    const Terminology terminology(folder.Path());
    EXPECT_EQ(terminology.Find("Left third rib").descriptions,
              (Descriptions{"The third rib.", "III. rebro.", "", "Die 3. Rippe.", "La costilla 3.ª."}));
    // Spanish is empty because the row for "Biceps brachii" in b.tsv ends before that column; a
    // short row is accepted and its missing cells count as empty.
    EXPECT_EQ(terminology.Find("Long head of right biceps brachii").descriptions,
              (Descriptions{"It bends the elbow.", "Ohýba lakeť.", "", "Er beugt den Ellenbogen.", ""}));

    // The extra table joins the two sound ones, so this also shows that one unknown column makes
    // the whole folder fail to load.
    Engine::ReplaceFile(folder / "c.tsv", "english\tdescription_latin\nRib\tCosta.\n");
    EXPECT_THAT([&] { return Terminology(folder.Path()); },
                testing::ThrowsMessage<Engine::FileError>(HasSubstr("no column \"description_latin\"")));
}

TEST(Terminology, NamesTheLineOfAMalformedRow) {
    for (const char* table :
         {"english\tgenders\nRib\tfx\n", "english\tlatin\nRib\tCosta\tRebro\n", "#\nRib\tCosta\n"}) {
        const Testing::TemporaryFolder folder;
        Engine::ReplaceFile(folder / "bad.tsv", table);
        // The lambda delays the construction until the matcher calls it, so the exception reaches
        // the matcher instead of ending the test.
        EXPECT_THAT([&] { return Terminology(folder.Path()); },
                    testing::ThrowsMessage<Engine::FileError>(HasSubstr("line 2")))
            << table;
    }
}

// What a structure already has must survive NameBody, and what is empty is filled from the terms,
// or from the structure's kind and parent where no description is written.
TEST(NameBody, DescribesEveryStructureAndKeepsWhatIsFilled) {
    BodyModel body;
    // The return type has to be spelled out: a plain lambda would return a copy. The references
    // are read after later calls to Add, so the test also relies on the body not moving its
    // structures as it grows.
    const auto add = [&](std::string name) -> Structure& {
        Structure structure;
        structure.name = std::move(name);
        return body.Add(std::move(structure));
    };
    Structure& femur = add("Left femur");
    femur.latinName = "Femur";
    femur.schematic = true;
    Structure& twig = add("Left tiny artery");
    // The first entry of each list repeats the structure itself. The description must pass over
    // both and use the second, giving "a systemic artery" and "part of the left foot".
    twig.isA = {"tiny artery", "systemic artery"};
    twig.partOf = {"left tiny artery", "left foot"};
    Structure& trunk = add("Trunk of left thalamogeniculate artery");
    Structure& wall = add("Wall of right atrium");
    Structure& set = add("Set of lumbricals of left hand");
    Structure& molar = add("Left upper first secondary molar tooth");

    NameBody(body, Terminology(Terms()));

    // Taught in Latin, where a language has no name of its own.
    EXPECT_EQ(trunk.latinName, "Truncus arteriae thalamogeniculatae sinistrae");
    // The English shown is reworded from the formal name: "Trunk of left ..." becomes "Left ...
    // (main trunk)", and "Wall of right atrium" becomes "Right atrial wall".
    EXPECT_EQ(trunk.displayName.eng, "Left thalamogeniculate artery (main trunk)");
    EXPECT_EQ(trunk.displayName.sk, trunk.latinName);
    EXPECT_EQ(trunk.displayName.de, trunk.latinName);
    EXPECT_EQ(wall.displayName.eng, "Right atrial wall");
    EXPECT_EQ(set.displayName.eng, "Lumbricals of left hand");
    // A clinician's word for the adult teeth.
    EXPECT_EQ(
        (std::vector{molar.displayName.eng, molar.displayName.sk, molar.displayName.de, molar.displayName.es}),
        (std::vector<std::string>{"Left upper first permanent molar tooth", "Ľavá horná 1. trvalá stolička",
                                  "Linker oberer 1. bleibender Mahlzahn", "Molar superior I permanente izquierdo"}));
    EXPECT_EQ(twig.displayName.sk, "") << "with no Latin either, it is shown in English";

    // The terms would give "Os femoris sinistrum" here, so this shows that a Latin name set
    // beforehand is not overwritten.
    EXPECT_EQ(femur.latinName, "Femur");
    EXPECT_EQ(femur.displayName.es, "Fémur izquierdo");
    // The name that a textbook also uses is kept apart from the one shown.
    EXPECT_EQ(femur.displayName.sk, "Ľavá stehnová kosť");
    EXPECT_EQ(femur.synonyms.sk, "Ľavá stehenná kosť");
    EXPECT_EQ(femur.synonyms.eng, "");
    EXPECT_THAT(femur.description.eng, testing::AllOf(HasSubstr("thigh"), HasSubstr("schematic")));
    EXPECT_EQ(twig.latinName, "");
    // With no words written, it is described in every language; German and Spanish put an article before the kind.
    EXPECT_EQ(twig.description.eng, "This is the left tiny artery, a systemic artery. It is part of the left foot.");
    EXPECT_EQ(twig.description.sk,
              "Toto je left tiny artery, tepna veľkého obehu. Je súčasťou celku, ktorým je ľavá noha.");
    EXPECT_EQ(twig.description.de,
              "Dies ist die Struktur „Left tiny artery“, eine Arterie des Körperkreislaufs. Sie ist Teil der Struktur "
              "„Linker Fuß“.");
    EXPECT_EQ(twig.description.es,
              "Esta es la estructura «Left tiny artery», una arteria sistémica. Forma parte de la estructura «Pie "
              "izquierdo».");
    // A Latin name standing in for a missing Czech one loses its capital inside the sentence.
    EXPECT_THAT(trunk.description.cz, HasSubstr("Toto je truncus arteriae thalamogeniculatae sinistrae."));
}

} // namespace
} // namespace Content
