/*
 * Follows interface and content texts from their tables through the lookup to the captions on
 * screen. Translate answers at once in the current language, whereas captions catch up over
 * several frames, so tests run frames before they read one. The language comes from the stored
 * settings at a start or from SetLanguage later; the phone's manager takes it from a property
 * instead.
 */
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_data.h"
#include "foundation/localization/mobile_localization_manager.h"
#include "foundation/settings/settings_manager.h"
#include "support/application_test.h"

using namespace Engine;

namespace Testing {
namespace {

using namespace Localization;
using OsmiraSettings::SettingsManager;
using testing::ElementsAre;
using enum LocalizationLanguage;

const OsmiraTranslations UiTexts{{
    {.id = "save", .eng = "Save", .sk = "Uložiť", .de = "Speichern"},
    {.id = "onlyenglish", .eng = "Only English", .de = " "},
    {.id = "heart", .eng = "Heart key"},
    {.id = "press", .eng = "<b>Press</b> <Cross>, <5> or <Cross>"},
    {.id = "score", .eng = "{0} of {1}, {x}{{0}}{99999999999999999999999}"},
}};
const OsmiraTranslations ContentTexts{{
    {.id = "language", .eng = "English", .sk = "Slovensky", .de = "Deutsch"},
    {.id = "heart", .eng = "Heart", .de = " Herz"},
}};

class LocalizationTest : public ApplicationTest {
protected:
    LocalizationTest() { Start(); }
    void Start() {
        Restart({.localization = {.ui = UiTexts, .content = [](auto) { return ContentTexts; }}});
    }

    template <class Localized = LocalizedText>
    static Ref<Ui::Text> AddText(std::string key) {
        Node& node = NewNode("Caption");
        auto& text = node.Add<Ui::Text>({.text = "authored"});
        node.Add<Localized>(std::move(key));
        return text;
    }
};

TEST_F(LocalizationTest, LooksUpNormalisedKeysAndFillsThemIn) {
    SettingsManager::SetLanguage(DE);
    // A blank text counts as missing: the German of onlyenglish is a space, so the English stands
    // in. An unknown key gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"S_a.v,e/' ", "Speichern"},
        {"Only English", "Only English"},
        {"heart", " Herz"}, // The interface's row is blank in German.
        {"unknown", ""},
        {"press", "<b>Press</b> <sprite=7>, <sprite=5> or <sprite=7>"},
        {"score", "{1} of , {x}{{1}}"},
    };
    // With the single argument {1}, score turns {0} into {1} without expanding the result again.
    // The indexes 1 and 99999999999999999999999 have no argument and become nothing, while {x}
    // stays as it is. In {{0}} just the inner part is replaced, giving {{1}}.
    for (const auto& [key, expected] : cases) EXPECT_EQ(Translate(key, {"{1}"}), expected) << key;

    SettingsManager::SetLanguage(EN);
    EXPECT_EQ(Translate("heart"), "Heart key");
    EXPECT_THAT(LocalizationManager::Instance()->SupportedLanguages(), ElementsAre(EN, SK, DE));
}

TEST_F(LocalizationTest, StartsInTheStoredLanguageOrElseInEnglish) {
    EXPECT_EQ(Translate("save"), "Save");
    // 5 and -1 stand for no language and fall back to English.
    for (const auto& [stored, expected] : {std::pair(3, "Speichern"), {5, "Save"}, {-1, "Save"}}) {
        Prefs().SetInt("uiLang", stored);
        Start();
        const auto closed = AddText("save");
        // An inactive caption has to be translated too, or a closed menu would open in the old
        // language.
        closed->GetNode().SetActive(false);
        RunFrames(3);
        EXPECT_EQ(closed->GetText(), expected) << stored;
        SettingsManager::SetLanguage(SK);
        RunFrames(3);
        EXPECT_EQ(closed->GetText(), "Uložiť");
    }
}

TEST_F(LocalizationTest, RefreshesOverSeveralFramesAndSkipsWhatHasGone) {
    std::vector<Ref<Ui::Text>> texts;
    for (int i = 0; i < 25; ++i) texts.push_back(AddText("save"));
    const auto untranslated = AddText("unknown");
    RunFrames(10);

    SettingsManager::SetLanguage(SK);
    // Two frames reach the first caption but not the last of the 25.
    RunFrames(2);
    EXPECT_EQ(texts[0]->GetText(), "Uložiť");
    EXPECT_EQ(texts[24]->GetText(), "Save");
    // Destroyed before the refresh has finished; the captions after it must get their turn all the
    // same.
    texts[22]->GetNode().Destroy();
    RunFrames(3);
    EXPECT_EQ(texts[24]->GetText(), "Uložiť");
    EXPECT_EQ(untranslated->GetText(), "authored");

    LocalizationManager::Instance()->ExportLocalization();
    EXPECT_THAT(ReadText(dataFolder / "Logs/Localization.txt"), testing::StartsWith("0 : save : Uložiť\n"));
}

TEST_F(LocalizationTest, KeepsTheMenusWhenTheContentCannotBeRead) {
    ExpectError("texts.tsv");
    const auto broken = [](auto) -> OsmiraTranslations { throw FileError("texts.tsv", "is broken"); };
    Restart({.localization = {.ui = UiTexts, .content = broken}});
    EXPECT_EQ(Translate("save"), "Save");
}

TEST_F(LocalizationTest, ThePhoneFollowsItsOwnLanguageAndTrimsContent) {
    namespace Phone = Mobile::Localization;
    ReactiveProperty<LocalizationLanguage> language(SK);
    NewNode("Phone").Add<Phone::LocalizationManager>({.ui = UiTexts, .content = ContentTexts, .language = language});
    const auto text = AddText<Phone::LocalizedText>("save");
    RunFrames(5);
    EXPECT_EQ(text->GetText(), "Uložiť");

    language.SetValue(DE);
    // The lookup follows the property at once and drops the space before Herz; the caption needs a
    // few frames more.
    EXPECT_EQ(Phone::LocalizationManager::GetValue("any", "heart"), "Herz");
    RunFrames(3);
    EXPECT_EQ(text->GetText(), "Speichern");
}

TEST(InterfaceTables, AreReadWithEitherLineEndAndRefusedWithTheirRow) {
    const TemporaryFolder folder;
    // The comment line gives no row, missing columns at the end are allowed, the key is
    // normalised, and a written \n inside a field becomes a line break.
    ReplaceFile(folder / "a.tsv", "id\teng\tsk\tcz\tde\tes\r\n# Menus\r\nLabel_Two\tOne\\nTwo\r\n");
    const auto rows = OsmiraTranslations::ReadFolder(folder.Path()).dataArray;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "labeltwo");
    EXPECT_EQ(rows[0].eng, "One\nTwo");

    // Seven fields under six headings are refused. The heading counts as row 1, so the faulty line
    // is row 2.
    ReplaceFile(folder / "b.tsv", "id\teng\tsk\tcz\tde\tes\na\tb\tc\td\te\tf\tg\n");
    EXPECT_THAT([&] { OsmiraTranslations::ReadFolder(folder.Path()); },
                testing::ThrowsMessage<FileError>(testing::HasSubstr("b.tsv: row 2")));
}

TEST(InterfaceTables, HaveEveryTextInEveryLanguageWithTheSameArguments) {
    for (const OsmiraTranslationsData& row : OsmiraTranslations::Interface().dataArray) {
        for (const LocalizationLanguage language : AllLanguages) {
            const std::string& text = row.Text(language);
            EXPECT_FALSE(text.empty()) << row.id << " in " << ToString(language);
            // Counting braces catches a translation that has lost or gained a placeholder.
            EXPECT_EQ(std::ranges::count(text, '{'), std::ranges::count(row.eng, '{')) << row.id << ": " << text;
        }
    }
}

using TranslatorsList = WorldTest;

TEST_F(TranslatorsList, HoldsEachKeyOnceAndSortsTheUntranslatedFirst) {
    LocalizationData list(SK);
    list.AddItems({{"late", "", 1}, {"a"}, {"c"}, {"b"}, {"a", "again"}, {"", "no key"}, {"dropped"}});
    EXPECT_TRUE(list.UpdateItem("a", "á"));
    EXPECT_FALSE(list.UpdateItem("b", " "));
    EXPECT_FALSE(list.UpdateItem("dropped", "x"));
    list.Sort();
    std::vector<std::string> keys;
    for (const LocalizationItem& item : list.GetItems()) keys.push_back(item.key);
    // The item late, whose third value is 1, comes last although it is untranslated. The second a,
    // the item without a key and the one after it are not held, and the blank update leaves b
    // among the untranslated.
    EXPECT_THAT(keys, ElementsAre("b", "c", "a", "late"));
}

} // namespace
} // namespace Testing
