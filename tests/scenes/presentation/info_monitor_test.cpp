/*
 * Drives the info monitor in a loaded anatomy scene, on the desktop and in a headset, and checks
 * its text, its opening and closing and its size. The fixtures add the monitor while the scene is
 * being built and then let three seconds pass. The tests point at structures, change the language
 * or press the monitor's buttons, and mostly run some time before they read the page, because the
 * monitor shows and closes with a delay. The headset state is a shared service, so it must be set
 * before whatever is to be built for it.
 */
#include "engine/devices/xr.h"
#include "foundation/settings/settings_manager.h"
#include "scenes/presentation/animations_panel.h"
#include "scenes/presentation/info_monitor.h"
#include "support/anatomy_test.h"
#include "vr_input/interaction/grabable_interactive_item.h"
#include "vr_ui/widgets/text/interactive_pageable_text_field.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using OsmiraSettings::SettingsManager;
using testing::HasSubstr;
using Language = Localization::LocalizationLanguage;

class InfoMonitorTest : public Testing::AnatomyTest {
protected:
    InfoMonitorTest() {
        LoadAnatomy([](Scene& scene, Presenters::AnatomyPresenter& anatomy) {
            // The wiring is read from the first root, so the node with SceneSingletonReferences
            // must stand first in the scene.
            Scenes::AddInfoMonitor(scene, scene.Roots().front()->Get<SceneSingletonReferences>()->Wiring());
            Scenes::AddAnimationsPanel(scene, anatomy.InteractiveAnatomyContainer());
        });
        RunFor(3s);
    }

    static Utils::InfomonitorHandler& Monitor() { return *Utils::InfomonitorHandler::Instance(); }
    static Ui::Text& Page() { return *Monitor().GetNode().FindChild("Page")->Get<Ui::Text>(); }
    // Calls the element's handler directly, without a pointer; the name must be that of a node
    // below the monitor with an InteractiveUIElement.
    void Click(const char* name) {
        Monitor().GetNode().FindChild(name)->Get<Views::UI::InteractiveUIElement>()->OnClick();
        RunFor(500ms);
    }
};

TEST_F(InfoMonitorTest, TheControlsOfEachDeviceFitOnePageAndNoCaptionIsCutInAnyLanguage) {
    Find<AnimationsPanelController>()->InitializeItems();
    for (const Language language : Localization::AllLanguages) {
        SettingsManager::SetLanguage(language);
        RunFrames(10);
        for (const bool headset : {false, true}) {
            // The headset is on only while the content is made, so no frame runs in that mode; the
            // page keeps the text for the checks.
            Service<Xr>().Edit().active = headset;
            Monitor().UpdateContent();
            Service<Xr>().Edit().active = false;
            EXPECT_THAT(Page().GetText(), HasSubstr(headset ? "B / A" : "W A S D"));
            EXPECT_EQ(Page().PageCount(), 1) << Page().GetText();
        }
        for (const auto& text : FindAll<Ui::Text>(Inactive::Include))
            if (text->GetNode().Name() == "Caption") EXPECT_TRUE(text->Layout().fits) << text->GetText();
    }
}

TEST_F(InfoMonitorTest, ShowsTheItemThatThePointerRestsOnAtTheChosenSize) {
    Anatomy().CmdSetPresentedObject(Structure("Left femur"));
    RunFor(300ms);
    Anatomy().CmdSetPresentedObject(Structure("Mandible"));
    RunFor(300ms);
    // The femur was left after 300 ms and the mandible is only 300 ms old, so 600 ms of pointing
    // have shown nothing: the wait starts anew with each item.
    EXPECT_THAT(Page().GetText(), HasSubstr("W A S D"));
    RunFor(300ms);
    Anatomy().CmdSetPresentedObject({});
    RunFor(1s);
    EXPECT_THAT(Page().GetText(), HasSubstr("Mandibula"));
    SettingsManager::SetLanguage(Language::DE);
    EXPECT_THAT(Page().GetText(), HasSubstr("Unterkiefer"));

    // Another text is not pushed aside by the item before it.
    Monitor().DisplayInfo("An animation");
    // Nine clicks must reach the limit and stay there. From 48 down to 20 is 28, so a step has to
    // average more than 3.
    for (const auto& [key, limit] : {std::pair("Larger text", 48), {"Smaller text", 20}}) {
        for (int i = 0; i < 9; ++i) Click(key);
        EXPECT_EQ(Page().FontSize(), limit);
    }
    EXPECT_EQ(Page().GetText(), "An animation");
}

TEST_F(InfoMonitorTest, ForgetsTheItemOfTheBodyThatWasShownBefore) {
    Anatomy().CmdSetPresentedObject(Structure("Left femur"));
    RunFor(1s);
    ASSERT_THAT(Page().GetText(), HasSubstr("femur"));
    Anatomy().CmdToggleDatabaseTypeAsync(Database::DatabaseType::Microanatomy);
    RunFor(3s);
    EXPECT_THAT(Page().GetText(), HasSubstr("W A S D"));
    // A new language makes the text anew; a femur still remembered behind the controls would come
    // back under its German name.
    SettingsManager::SetLanguage(Language::DE);
    EXPECT_THAT(Page().GetText(), testing::Not(HasSubstr("Oberschenkel")));
}

TEST_F(InfoMonitorTest, OpeningCancelsAClose) {
    Click("Opaque");
    Monitor().DisableInfoMonitor();
    // A close is over within 400 ms, as the end of this test shows, so at 100 ms it is still under
    // way; left running, it would switch the monitor off during the next second.
    RunFor(100ms);
    Monitor().EnableInfoMonitor(true);
    RunFor(1s);
    EXPECT_TRUE(Monitor().IsActiveAndEnabled());
    EXPECT_EQ(Monitor().GetNode().FindChild("Panel")->Get<Ui::Image>()->Alpha(), 0.6f);

    Monitor().DisableInfoMonitor();
    RunFor(400ms);
    EXPECT_FALSE(Monitor().IsActiveAndEnabled());
}

// In a headset it is carried and enlarged like any other thing, and two hands may make it a hundred times its size at
// home: placed anew, it must not take an enlarged size as its home.
class InfoMonitorInAHeadsetTest : public Testing::AnatomyTest {
protected:
    InfoMonitorInAHeadsetTest() {
        Service<Xr>().Edit() = XrState::Standing();
        LoadAnatomy([](Scene& scene, Presenters::AnatomyPresenter&) {
            Scenes::AddInfoMonitor(scene, scene.Roots().front()->Get<SceneSingletonReferences>()->Wiring());
        });
        RunFor(3s);
    }
};

TEST_F(InfoMonitorInAHeadsetTest, PlacedAnewItHasItsOwnSizeAgainAndKeepsItAsItsHome) {
    Utils::InfomonitorHandler& handler = *Utils::InfomonitorHandler::Instance();
    Node& monitor = handler.GetNode();
    const Vec3 own = monitor.LocalScale();
    // The second round catches a wrong home size that was recorded during the first opening and is
    // applied only at the next.
    for (int round = 0; round < 2; ++round) {
        monitor.SetLocalScale(50.f * monitor.LocalScale());
        handler.DisableInfoMonitor();
        RunFor(500ms);
        handler.EnableInfoMonitor(true);
        RunFor(1s);
        EXPECT_THAT(monitor.LocalScale(), Testing::Near(own));
    }
    const auto grabable = monitor.Get<Views::GrabableInteractiveItem>();
    ASSERT_TRUE(grabable);
    EXPECT_NEAR(grabable->OriginalTransform().localScale.x, own.x, 1e-5f);
}

} // namespace
