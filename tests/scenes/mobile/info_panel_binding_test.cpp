/*
 * Checks the phone's info panel: what it shows for a selected structure or region, and how it
 * reads that aloud. The fixture gives the binding plain text controls, a voice that only records,
 * and a callback that notes each time the panel is shown or put away. A test selects something or
 * changes the language, runs a frame so that the panel can catch up, and compares the texts.
 * Speech goes in two steps, the name first and the description once the voice reports that it is
 * done.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "mobile_ui/tools/info_panel_binding.h"
#include "phone_scene_test.h"
#include "vr_ui/widgets/screen/ui_settings.h"

using namespace Engine;

namespace Mobile::Presenters {
namespace {

using Database::SubpartType;
using Language = ::Localization::LocalizationLanguage;

/// Speaks at once and goes on until the test says it is done.
class Voice final : public RQ::TTS::ITextToSpeechModule {
public:
    Observable<> SpeakCompleted() const override { return completed; }
    Observable<> Initialized() const override { return initialized; }
    bool IsInitialized() const override { return true; }
    bool IsSpeaking() const override { return speaking; }
    // Keeps the text and stays in the speaking state until Finish or Stop, so a test decides how
    // long an utterance lasts.
    void Speak(const std::string& text) override { spoken.push_back(text), speaking = true; }
    void Stop() override { speaking = false; }
    void SetLanguage(std::string code) override { language = std::move(code); }
    void Finish() {
        // Cleared before the event goes out, because a listener may answer by calling Speak at
        // once. In the other order the new utterance would be marked as finished.
        speaking = false;
        completed.OnNext();
    }

    std::vector<std::string> spoken;
    std::string language;
    bool speaking = false;
    Subject<> completed, initialized;
};

class InfoPanelTest : public Testing::PhoneSceneTest {
protected:
    // The binding gets a pointer to presented and a callback that captures this fixture, so both
    // have to stay in place for as long as the binding uses them.
    InfoPanelTest() {
        Control("Info panel")
            .Add<InfoPanelBinding>({.moduleProviderFactory = Factory(),
                                    .uiMode = UiMode::Phone,
                                    .uiSettings = settings,
                                    .presentedItem = &presented,
                                    .labelTextPrimary = Text("Name"),
                                    .labelTextSecondary = Text("Latin"),
                                    .detailText = Text("Description"),
                                    .labelImage = image,
                                    .hide = hide,
                                    .ttsToggle = speech,
                                    .ttsStop = stop,
                                    .speech = voice,
                                    .placeInfoPanel = [this](bool shown) { placed.push_back(shown); }});
        RunFrames(2);
    }
    Ref<Ui::Text> Text(const std::string& name) {
        texts[name] = Control(name).Add<Ui::Text>({});
        return texts[name];
    }
    // Throws for a name that was never passed to Text, so a misspelt name fails the test and does
    // not read as empty.
    std::string Shown(const std::string& name) { return texts.at(name)->GetText(); }

    Ref<UiSettings> settings = Find<UiSettings>();
    PresentedItemProperty presented;
    std::map<std::string, Ref<Ui::Text>> texts;
    Ref<Node> image = Control("Image");
    Ref<Ui::Toggle> hide = Toggle("Hide"), speech = Toggle("Speech");
    Ref<Ui::Button> stop = Control("Stop").Add<Ui::Button>({});
    std::shared_ptr<Voice> voice = std::make_shared<Voice>();
    // Holds one entry for each call, so it shows how often the panel was placed as well as its
    // last state.
    std::vector<bool> placed;
};

TEST_F(InfoPanelTest, ShowsTheSelectedStructureOrRegionInTheChosenLanguage) {
    // With nothing selected, the panel is put away exactly once at the start.
    EXPECT_EQ(placed, std::vector{false});
    Select("Left femur");
    // Set without a notification, as if left over from before; showing a new item has to switch it
    // off again.
    hide->SetIsOn(true, Ui::Notify::No);
    RunFrames(1);
    EXPECT_EQ(Shown("Name"), "Left femur");
    EXPECT_EQ(Shown("Latin"), "Os femoris sinistrum");
    EXPECT_TRUE(Shown("Description").starts_with("The femur, the bone of the thigh,"));
    // The description keeps its line break between these two sentences.
    EXPECT_NE(Shown("Description").find(" height.\nIts ball-shaped head"), std::string::npos);
    EXPECT_TRUE(image->IsActiveSelf());
    EXPECT_FALSE(hide->IsOn());
    EXPECT_EQ(placed.back(), true);

    // The name is translated again, the Latin name is the same in every language.
    settings->Language().SetValue(Language::CZ);
    RunFrames(1);
    EXPECT_EQ(Shown("Name"), "Levá stehenní kost");
    EXPECT_EQ(Shown("Latin"), "Os femoris sinistrum");
    settings->Language().SetValue(Language::EN);

    // A region has no description of its own; without it the still selected bone shows again.
    Get<Modules::ISubpartModule<Views::ISubpartInstance>>()->SetSubpartType(SubpartType::SP0);
    const auto region = View("Right hip bone")->GetSubpartInstance(SubpartType::SP0, 2);
    ASSERT_TRUE(region);
    Get<Modules::ISubpartModule<Views::ISubpartInstance>>()->SetSelectedSubpart(region);
    RunFrames(1);
    EXPECT_EQ(Shown("Name"), region->Data().EnglishName);
    EXPECT_EQ(Shown("Latin"), region->Data().LatinName);
    EXPECT_EQ(Shown("Description"), "There is no description of this structure.");
    EXPECT_FALSE(image->IsActiveSelf()) << "A phone shows the picture only with a description";
    // Clears only the region. The bone was never deselected, so the panel has it to fall back on.
    Get<Modules::ISubpartModule<Views::ISubpartInstance>>()->SetSelectedSubpart(nullptr);
    RunFrames(1);
    EXPECT_EQ(Shown("Name"), "Left femur");

    Select("");
    RunFrames(1);
    EXPECT_FALSE(presented.Value());
    EXPECT_EQ(placed.back(), false);
}

TEST_F(InfoPanelTest, ReadsTheNameAndDescriptionInTheVoiceOfTheLanguageAndCanBeStoppedAfterTheItemIsGone) {
    settings->Language().SetValue(Language::CZ);
    Select("Left femur");
    RunFrames(1);
    EXPECT_TRUE(speech->GetNode().IsActiveSelf());
    speech->SetIsOn(true);
    EXPECT_EQ(voice->language, "cs");
    // Only the name so far; the description waits for the end of this utterance.
    EXPECT_EQ(voice->spoken, std::vector<std::string>{"Levá stehenní kost"});
    voice->Finish();
    ASSERT_EQ(voice->spoken.size(), 2u);
    // What is spoken has to be the start of the text on show, but it need not be all of it.
    EXPECT_TRUE(Shown("Description").starts_with(voice->spoken[1])) << voice->spoken[1];
    // Rules out that the fallback sentence was read in place of a real description.
    EXPECT_NE(Shown("Description"), "There is no description of this structure.");
    EXPECT_FALSE(stop->GetNode().IsActiveSelf());
    Select("");
    RunFrames(1);
    // The item is gone but the voice is still reading, so the stop button appears as the way to
    // end it. While the item was shown it stayed hidden.
    EXPECT_TRUE(stop->GetNode().IsActiveSelf());
    stop->Click();
    EXPECT_FALSE(speech->IsOn());
    EXPECT_FALSE(stop->GetNode().IsActiveSelf());

    // Nothing is selected and nothing is being read: the change of language alone has to reach the
    // voice, without a frame in between.
    for (const auto [language, code] : {std::pair(Language::ES, "es"), std::pair(Language::EN, "en")}) {
        settings->Language().SetValue(language);
        EXPECT_EQ(voice->language, code);
        EXPECT_TRUE(speech->GetNode().IsActiveSelf());
    }
}

} // namespace
} // namespace Mobile::Presenters
