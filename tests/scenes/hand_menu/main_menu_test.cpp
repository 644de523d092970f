/*
 * Drives a fully built hand menu over a loaded body and checks the keys, the shared UI flags, the
 * anatomy model and the fakes after clicks and waits. Small fakes for the room, the quiz and the
 * puzzles are hung on the menu's wiring, so a test can steer or read the far side of a key. The
 * fixture's start step builds the scene, wires the fakes and opens the menu; session mode and
 * build settings are set before it, and almost every helper needs it to have run. Tests then click
 * and let time pass, since many effects arrive some frames after the click.
 */
#include "anatomy/labels/label_handler.h"
#include "anatomy/labels/label_object.h"
#include "anatomy/presentation/viewer.h"
#include "engine/net/session.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/localization/localized_text.h"
#include "foundation/services/build_settings.h"
#include "scenes/hand_menu/hand_menu.h"
#include "support/anatomy_test.h"
#include "vr_shell/main_menu/quiz_menu.h"
#include "vr_shell/main_menu/room_menu.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/menus/selection/hand_menu_selection_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using namespace Views::UI;
using Database::DatabaseType;
using Database::LocationType;
using Database::SubpartType;
using Database::SystemType;
using Presenters::MainMenuWiring;
using Presenters::MenuKey;
using testing::ElementsAre;

// Keeps the room's state in plain fields: the commands write what the getters return, so a test
// sees a key's effect directly and can also change the room behind the menu's back.
struct Room final : Component, Presenters::IRoomMenu {
    bool interaction = true, avatars = true;
    // Empty until a command arrives, so a value here proves that something chose one; the host
    // test counts on that.
    std::optional<Views::EnvironmentType> environment;

    bool InteractionEnabled() const override { return interaction; }
    bool AvatarEnabled() const override { return avatars; }
    std::optional<Views::EnvironmentType> EnvironmentType() const override { return environment; }
    void CmdSetInteractionEnabled(bool value) override { interaction = value; }
    void CmdSetAvatarEnabled(bool value) override { avatars = value; }
    void CmdSetEnvironmentType(int value) override { environment = Views::EnvironmentType(value); }
    bool IsClientReady() const override { return true; }
    bool IsInternetRoom() const override { return false; }
    // The host test expects the counter to read "2" because of these two names.
    std::vector<std::string> StudentNames() const override { return {"Ada", "Ben"}; }
    void Disconnect() override {}
};

struct Quiz final : Component, Presenters::IChooseQuiz {
    // The answer to the next start; tests set it to false to play a refusal.
    bool possible = true;

    bool CmdStartTest() override {
        // Written on a refusal too: with possible false the flag becomes false and the call
        // returns false, so flag and answer cannot disagree.
        VR::Models::FindUiModel()->MultiChooseTestEnabled().SetValue(possible);
        return possible;
    }
    void CmdCancelTest() override { VR::Models::FindUiModel()->MultiChooseTestEnabled().SetValue(false); }
};

// Refuses every start. It gives the puzzle key a wired counterpart and nothing more.
struct Puzzles final : Component, Presenters::IPuzzleQuiz {
    bool StartPuzzleTest() override { return false; }
    void FinishPuzzleTest() override {}
};

// Keys and flags are fetched through singletons on each call, so nothing is cached here, but the
// helpers can be used only once the menu exists.
class MainMenuTest : public Testing::AnatomyTest {
protected:
    /// The body and the menu, open.
    void Start(std::function<void(MainMenuWiring&, Node&)> wire = {}) {
        LoadAnatomy([wire](Scene& scene, Presenters::AnatomyPresenter& anatomy) {
            // The scene is still inert, so its references cannot be searched for.
            auto& references = scene.Roots().front()->Get<SceneSingletonReferences>()->Wiring();
            auto& keys = Scenes::AddHandMenu(scene, references).Wiring();
            keys.sceneEnvironmentsAsset = nullptr;
            // Runs last in the callback, so a test's wiring wins over the defaults set above it.
            // The check is needed because calling an empty std::function throws.
            if (wire) wire(keys, anatomy.GetNode());
        });
        // With networking active the start model is requested here, and awaited so that the menu
        // opens over a loaded body.
        if (ApplicationController::NetworkingActive()) Await(Anatomy().LoadModel(Anatomy().StartModel()));
        RunFrames(2);
        Menu().ToggleHandMenu(true);
        RunFor(0.8s);
    }
    Room& StartInRoom(SessionMode mode) {
        // Set before the build, so that the scene and the menu come up under this mode.
        Service<NetworkSession>().SetMode(mode);
        Start([](MainMenuWiring& keys, Node& node) { keys.networkUiPresenter = node.Add<Room>(); });
        // The fake is created inside the load callback, so it is found again by its type to hand
        // it to the test.
        return *Find<Room>();
    }

    static HandMenuHandler& Menu() { return *HandMenuHandler::Instance(); }
    static MainMenuWiring& Keys() { return Presenters::UiPresenter::Instance()->Wiring(); }
    static Ref<InteractiveMenuToggle> Toggle(MenuKey key) { return Keys().keys.Toggle(key); }
    static Ref<InteractiveMenuButton> Button(MenuKey key) { return Keys().keys.Button(key); }
    static VR::Models::ReactiveUiModel& Flags() { return *VR::Models::FindUiModel(); }
    // Finds a key by its node's name instead of a MenuKey; the systems are reached this way.
    // Widget selects which component of that node is returned.
    template <class Widget = InteractiveSystemUiComponent>
    static Ref<Widget> Key(std::string_view name) {
        return Menu().GetNode().FindChild(name)->Get<Widget>();
    }
    // Looks at the whole chain of parents: a key in a closed group counts as hidden even if its
    // own node is active.
    static bool Shown(const Ref<InteractiveUiMenuElement>& key) { return key->GetNode().IsActiveInHierarchy(); }
    void Click(const Ref<InteractiveUiMenuElement>& key) {
        // A failed ASSERT leaves only this helper: the click is skipped and the calling test runs
        // on. Only visibility is required, so a locked or dimmed key may be clicked to show that
        // nothing happens.
        ASSERT_TRUE(Shown(key)) << key->GetNode().Name();
        key->OnClick();
        // Long enough for the effects that most tests check next. Where a shorter wait matters,
        // tests call OnClick themselves.
        RunFor(1s);
    }
};

TEST_F(MainMenuTest, TheBuilderMakesEveryKeyOfTheTableOfItsKindOnTheMenu) {
    Start();
    for (const Presenters::MenuKeyRow& row : Presenters::MenuKeyTable) {
        const Ref<InteractiveUiMenuElement> key = Keys().keys[row.key];
        // Works both ways: a row meant for this menu must have a key, and a row that is not must
        // have none.
        EXPECT_EQ(bool(key), row.onHandMenu) << int(row.key);
        if (!key) continue;
        // Toggle is expected to come back empty for a key of another kind, which tells toggles
        // from the rest.
        EXPECT_EQ(bool(Toggle(row.key)), row.kind == Presenters::MenuKeyRow::Toggle) << key->GetNode().Name();
        EXPECT_EQ(key->GetNode().GetInParents<HandMenuHandler>().Get(), &Menu()) << key->GetNode().Name();
    }
}

TEST_F(MainMenuTest, AShowCancelsAHideAndADropSwallowsOneToggle) {
    Start();
    const Ref<Node> left = NewNode("Left"), right = NewNode("Right");
    // Toggles with the given hand and waits, then asks for both the handler's state and the node's
    // own, so a menu that is only half away does not pass as shown.
    const auto shownAfter = [&](const Ref<Node>& hand, Instant wait = 1s) {
        Menu().ToggleHandMenu(hand);
        RunFor(wait);
        return Menu().Active() && Menu().GetNode().IsActiveSelf();
    };
    // The menu is already open without a hand, so these two calls move it to the left and then to
    // the right hand; neither hides it.
    EXPECT_TRUE(shownAfter(left));
    EXPECT_TRUE(shownAfter(right));
    // The same hand again starts a hide, and 0.2 s stops in the midst of it. The keys must already
    // have lost their colliders, and the next toggle must bring the menu back instead of finishing
    // the hide.
    shownAfter(right, 0.2s);
    EXPECT_FALSE(Button(MenuKey::SortItems)->Collider()->IsEnabled());
    EXPECT_TRUE(shownAfter(right));
    EXPECT_TRUE(Button(MenuKey::SortItems)->Collider()->IsEnabled());

    Menu().DropMenu();
    // The first toggle after the drop is used up and leaves the menu open; the second one hides
    // it.
    EXPECT_TRUE(shownAfter(right));
    EXPECT_FALSE(shownAfter(right));
    Menu().SetMenuEnabled(false);
    // The menu was hidden by the toggle before, so this one would show it if the menu were
    // enabled.
    EXPECT_FALSE(shownAfter(right));
}

TEST_F(MainMenuTest, AtADeskItOpensInViewBesideTheMiddleWhereverTheUserLooks) {
    Start();
    Camera& camera = *Camera::Main();
    // Turned well away from the default, so a menu placed by fixed world directions would miss the
    // view.
    camera.GetNode().SetLocalEulerAngles({20, 130, 0});
    Node& plate = *Menu().GetNode().FindChild("Plate");
    const Rect rect = plate.Get<Ui::RectTransform>()->GetRect();

    // A wide window and a 4:3 one, since the horizontal room differs. The menu is shown anew for
    // each, so that it is placed for the new size.
    for (const Vec2 window : {Vec2(1280, 720), Vec2(1024, 768)}) {
        Service<Graphics>().SetScreenSize(window);
        Menu().ToggleHandMenu(true);
        RunFor(0.8s);
        // The left 42 percent at full height: 537.6 of 1280 pixels, 430.08 of 1024. The middle of
        // the window stays free.
        const Rect room{{0, 0}, window * Vec2(0.42f, 1)};
        for (const Vec2 corner : {rect.min, rect.max}) {
            const Vec3 pixel = camera.WorldToScreenPoint(plate.TransformPoint({corner, 0}));
            // A point behind the camera can also project into the rectangle, hence the test of z.
            EXPECT_TRUE(pixel.z > 0 && room.Contains(pixel)) << pixel.x << ' ' << pixel.y;
        }
    }
}

TEST_F(MainMenuTest, LabelsKeepOffTheOpenMenuAndComeBackAfterIt) {
    Start();
    const Camera& camera = *Camera::Main();
    const auto shown = [&camera](const Node& node, Rect rect) { return *Viewer::OnScreen(camera, node, rect); };
    const auto plate = Menu().GetNode().FindChild("Plate")->Get<Ui::RectTransform>();
    // Measured once, which holds for the whole loop because neither the camera nor the menu moves
    // in it.
    const Rect menu = shown(plate->GetNode(), plate->GetRect());

    // On the menu's side of the body, towards which labels run.
    Ref<Ui::Text> text;
    for (const std::string_view name : {"Right femur", "Right humerus", "Right radius"}) {
        Presenters::ItemView& item = Structure(name);
        Labels::LabelHandler::Instance()->CreateLabel(Ref<Labels::ILabelable>(item), item.GetNode().Position());
        RunFor(0.6s);
        text = item.GetNode().GetInChildren<Labels::LabelEmptyObject>()->Source()->WorldText();
        const Rect label = shown(text->GetNode(), text->TextBounds());
        EXPECT_TRUE(Ui::IsEmpty(Ui::Intersection(label, menu))) << name;
        // Cutting a rectangle with the screen leaves it unchanged only if it lies wholly inside.
        EXPECT_EQ(label, Ui::Intersection(label, {{}, camera.PixelSize()})) << name;
    }
    // The variable still holds the last label, that of the right radius. Its place is noted while
    // the menu is open, to be compared after the menu has gone.
    const Vec3 beside = text->GetNode().Position();
    Menu().ToggleHandMenu(false);
    RunFor(0.8s);
    EXPECT_GT(glm::distance(text->GetNode().Position(), beside), 0.01f);
}

TEST_F(MainMenuTest, NoCaptionIsCutOrTinyInAnyLanguage) {
    Start();
    // At their narrowest: with the small keys that they can have beside them.
    for (const auto& entry : FindAll<InteractiveSystemUiComponent>(Inactive::Include)) {
        entry->Fade()->OuterNode().Parent()->SetActive(true);
        entry->LevelPanel()->SetActive(true);
    }

    for (const auto language : Localization::AllLanguages) {
        Await(Localization::LocalizationManager::Instance()->ChangeLanguage(language));
        for (const auto& text : Menu().GetNode().GetAllInChildren<Ui::Text>(Inactive::Include)) {
            std::vector<Ref<Node>> hidden;
            // Walks from the text to the root and opens each inactive node for the measurement.
            // Only those opened here are remembered, so closing them restores the menu before the
            // next text.
            for (Ref<Node> node = text->GetNode(); node; node = node->Parent())
                if (!node->IsActiveSelf()) hidden.push_back(node->SetActive(true));
            EXPECT_TRUE(text->Layout().fits) << text->GetText();
            EXPECT_GE(text->Layout().glyphs.front().size, 15.5f) << text->GetText();
            for (const auto& node : hidden) node->SetActive(false);
        }
    }
}

TEST_F(MainMenuTest, AGamepadsCursorCrossesFromTheToolsToTheSystemsAndHidesWithTheMenu) {
    Start();
    Menu().ShowingSelectionInit(true);
    auto& cursor = Menu().HandMenuSelectionHandler();
    // One step down and two to the right must end on this system. The route follows the layout, so
    // moving keys on the menu can change it.
    cursor.MoveDown();
    cursor.MoveRight();
    cursor.MoveRight();
    EXPECT_TRUE(Key("Tissues")->IsSelected());
    Menu().HideMenu();
    RunFor(0.6s);
    EXPECT_FALSE(Key("Tissues")->IsSelected());
}

TEST_F(MainMenuTest, LevelKeysStepThroughSubpartsAndLayersAndDimAtTheEnds) {
    Start();
    const auto skeleton = Key("Skeletal"), muscles = Key("Muscular");
    EXPECT_EQ(skeleton->LevelMinus()->Content()->Alpha(), 0.2f);
    // The levels do not follow the numbers in their names: the steps go SP1, SP0, SP2. The fourth
    // click is past the end and must leave SP2 in place.
    for (const SubpartType expected : {SubpartType::SP1, SubpartType::SP0, SubpartType::SP2, SubpartType::SP2}) {
        Click(skeleton->LevelPlus());
        EXPECT_EQ(Anatomy().ActiveSubpartType(), expected);
    }

    // The level keys of a system that is off are hidden. Switching it on starts at its highest
    // level, so only the way down is open; one step down gives level 2 and unlocks the way up.
    EXPECT_FALSE(Shown(muscles->LevelMinus()));
    Click(muscles);
    EXPECT_FALSE(muscles->LevelPlus()->ClickEnabled());
    Click(muscles->LevelMinus());
    EXPECT_EQ(Anatomy().GetSystemModel(SystemType::Muscular)->CurrentStructureLevel, 2);
    EXPECT_TRUE(muscles->LevelPlus()->ClickEnabled());
}

TEST_F(MainMenuTest, OneDatabaseIsAlwaysOnAndOffersOnlyItsOwnSystems) {
    Start();
    Click(Toggle(MenuKey::MoreTools));
    // An ordinary toggle could be clicked off; this one must stay on, so that a database remains
    // chosen.
    Click(Toggle(MenuKey::Male));
    EXPECT_TRUE(Toggle(MenuKey::Male)->IsOn());
    EXPECT_TRUE(Shown(Key("Skeletal")));

    // Copied before the switch, because the same entry shows another picture afterwards.
    const Ui::Sprite maleIcon = Key("Reproductive")->Content()->GetSprite();
    Click(Toggle(MenuKey::Female));
    EXPECT_NE(Key("Reproductive")->Content()->GetSprite(), maleIcon);
    EXPECT_FALSE(Shown(Key("Skeletal")->LevelPlus()));

    Click(Toggle(MenuKey::MicroAnatomy));
    EXPECT_FALSE(Shown(Key("Skeletal")));
    Click(Key("Tooth"));
    EXPECT_THAT(Anatomy().ActiveSystems(), ElementsAre(SystemType::Tooth));
}

TEST_F(MainMenuTest, ToolsLockEachOtherAndLockedTogglesStillShowTheTruth) {
    Start();
    Click(Toggle(MenuKey::Hide));
    Click(Key("Skeletal")->Fade());
    EXPECT_TRUE(Anatomy().GetSystemModel(SystemType::Skeletal)->Faded);
    Click(Toggle(MenuKey::Slice));
    // Passes only if all three are false: the flag is cleared, the toggle shows it, and the tool
    // is locked.
    EXPECT_FALSE(Flags().HideEnabled().Value() || Toggle(MenuKey::Hide)->IsOn() ||
                 Toggle(MenuKey::Hide)->ClickEnabled());

    Click(Toggle(MenuKey::Antman));
    // One second after the click the change to ant mode is still under way, so even its own toggle
    // is locked. Two more seconds finish it.
    EXPECT_FALSE(Toggle(MenuKey::Antman)->ClickEnabled() || Button(MenuKey::SortItems)->ClickEnabled());
    RunFor(2s);
    EXPECT_TRUE(Anatomy().AntModeEnabled() && Toggle(MenuKey::Antman)->ClickEnabled());
    EXPECT_FALSE(Toggle(MenuKey::Slice)->ClickEnabled());
    // Compares the toggle with the model instead of a fixed value: a locked key must still show
    // the real state.
    EXPECT_EQ(Toggle(MenuKey::Slice)->IsOn(), Anatomy().Model()->SliceEnabled);
}

TEST_F(MainMenuTest, AntModePutsAwayTheSearchAndHidesTheQuizUntilItEnds) {
    Start([](MainMenuWiring& keys, Node& node) {
        keys.testController = node.Add<Quiz>();
        keys.searchWindow = node.AddChild("Search window").SetActive(false);
    });
    Click(Toggle(MenuKey::Search));
    Click(Toggle(MenuKey::MoreTools));
    // Ends the test here if the search or the quiz key is not there to begin with, as their
    // disappearance would then prove nothing.
    ASSERT_TRUE(Toggle(MenuKey::Search)->IsOn() && Shown(Toggle(MenuKey::TestChoose)));

    Click(Toggle(MenuKey::Antman));
    EXPECT_FALSE(Toggle(MenuKey::Search)->IsOn() || Keys().searchWindow->IsActiveSelf());
    EXPECT_FALSE(Shown(Toggle(MenuKey::TestChoose)));
    EXPECT_TRUE(Shown(Toggle(MenuKey::SearchMove)));
    // The toggle is locked during the change, so the click that ends ant mode has to wait for it.
    RunFor(2s);
    Click(Toggle(MenuKey::Antman));
    EXPECT_TRUE(Shown(Toggle(MenuKey::TestChoose)) && Toggle(MenuKey::TestChoose)->ClickEnabled());
    EXPECT_FALSE(Shown(Toggle(MenuKey::SearchMove)));
}

TEST_F(MainMenuTest, AToolClickedJustAfterSlicingDoesNotSlipPastItsLock) {
    Start();
    // Clicked directly, since the helper's wait of one second would let slicing get past the
    // moment under test.
    Toggle(MenuKey::Slice)->OnClick();
    RunFor(0.2s);
    Click(Toggle(MenuKey::Hide));
    EXPECT_FALSE(Flags().HideEnabled().Value() || Toggle(MenuKey::Hide)->IsOn());
}

TEST_F(MainMenuTest, WithLocationsASystemNeedsARegionThatHasIt) {
    // Set before the start, so that the menu is built with regions.
    Service<VR::Utils::BuildConfiguration>().locationsEnabled = true;
    Start();
    Click(Button(MenuKey::NonLocation));
    EXPECT_FALSE(Shown(Button(MenuKey::NonLocation)) || Toggle(MenuKey::Slice)->ClickEnabled());
    // With no region chosen the click must not take: the toggle stays off and no system becomes
    // active.
    Click(Key("Muscular"));
    EXPECT_FALSE(Key("Muscular")->IsOn());
    EXPECT_TRUE(Anatomy().ActiveSystems().empty());

    const auto figure = Menu().GetNode().FindChild("Region figure")->FindChild("Male");
    const auto leg = figure->FindChild("LegLeft")->Get<InteractiveMenuToggle>();
    Click(leg);
    EXPECT_EQ(Anatomy().ActiveLocation(), LocationType::LegLeft);
    // Choosing a region switches a system on by itself, brings back the key that leaves the region
    // and unlocks slicing.
    EXPECT_TRUE(Key("Skeletal")->IsOn() && Shown(Button(MenuKey::NonLocation)) &&
                Toggle(MenuKey::Slice)->ClickEnabled());
    EXPECT_FALSE(Shown(leg) || Shown(Key("Brain")));
}

TEST_F(MainMenuTest, AQuizEndsSlicingAndLocksSearchUnlessItIsRefused) {
    Start([](MainMenuWiring& keys, Node& node) { keys.testController = node.Add<Quiz>(); });
    Click(Toggle(MenuKey::Slice));
    Click(Toggle(MenuKey::MoreTools));
    // Only the quiz is wired in this test, so keys that depend on other partners are not offered.
    EXPECT_FALSE(Shown(Toggle(MenuKey::Puzzle)) || Shown(Toggle(MenuKey::Mute)) ||
                 Shown(Button(MenuKey::CallStudents)));

    Find<Quiz>()->possible = false;
    Click(Toggle(MenuKey::TestChoose));
    EXPECT_FALSE(Toggle(MenuKey::TestChoose)->IsOn());

    Find<Quiz>()->possible = true;
    Click(Toggle(MenuKey::TestChoose));
    EXPECT_FALSE(Anatomy().Model()->SliceEnabled || Toggle(MenuKey::Slice)->IsOn());
    EXPECT_FALSE(Toggle(MenuKey::Search)->ClickEnabled() || Toggle(MenuKey::Antman)->ClickEnabled());
    Click(Button(MenuKey::CancelTestChoose));
    EXPECT_TRUE(Toggle(MenuKey::Search)->ClickEnabled() && Toggle(MenuKey::Slice)->ClickEnabled());
}

TEST_F(MainMenuTest, TheHostCountsAndLocksTheStudentsButNotItself) {
    const Room& room = StartInRoom(SessionMode::Host);
    // The fake began without an environment, so the menu itself must have sent this one while
    // starting.
    EXPECT_EQ(room.environment, Views::EnvironmentType::Operation);
    EXPECT_EQ(Keys().studentCounter->GetText(), "2");
    Click(Toggle(MenuKey::DisallowHandMenu));
    Click(Toggle(MenuKey::DisableStudents));
    EXPECT_FALSE(room.interaction || room.avatars);
    // The host's commands reach the room, yet its own flag stays on; otherwise it would lock
    // itself out along with the students.
    EXPECT_TRUE(Flags().InteractionEnabled().Value());
}

TEST_F(MainMenuTest, AStudentKeepsOnlyTheFurtherToolsAndObeysTheRoom) {
    Room& room = StartInRoom(SessionMode::Client);
    EXPECT_TRUE(Shown(Button(MenuKey::Logout)));
    EXPECT_FALSE(Shown(Key("Skeletal")) || Shown(Toggle(MenuKey::Hide)) || Shown(Toggle(MenuKey::DisableStudents)));

    // Called directly, past the helper's visibility check: even then a student must not change the
    // room, so its interaction stays true.
    Toggle(MenuKey::DisallowHandMenu)->OnClick();
    // Changed in the fake, as if the host had done it. The menu gets half a second to notice, and
    // the student's own flag must go off although the room's interaction is still on.
    room.avatars = false;
    RunFor(0.5s);
    EXPECT_TRUE(room.interaction);
    EXPECT_FALSE(Flags().InteractionEnabled().Value());
}

/// Alone, as the host of a room, and as a student in one.
class EveryKey : public MainMenuTest, public testing::WithParamInterface<SessionMode> {};

TEST_P(EveryKey, AnswersItsClickWhereverItIsOffered) {
    Service<NetworkSession>().SetMode(GetParam());
    Start([](MainMenuWiring& menu, Node& node) {
        menu.networkUiPresenter = node.Add<Room>();
        menu.testController = node.Add<Quiz>();
        menu.testManager = node.Add<Puzzles>();
        menu.searchWindow = node.AddChild("Search window");
    });
    const Presenters::UiPresenter& presenter = *Presenters::UiPresenter::Instance();
    std::vector<Ref<InteractiveUiMenuElement>> keys, leaving;
    for (const Presenters::MenuKeyRow& row : Presenters::MenuKeyTable) {
        const Ref<InteractiveUiMenuElement> key = Keys().keys[row.key];
        // Asked once, before the first click. Earlier clicks may lock or hide a later key, which
        // is then clicked all the same.
        if (!key || !presenter.Offered(row.key)) continue;
        EXPECT_TRUE(key->IsListenedTo()) << row.look.name << " does nothing when clicked";
        (row.key == MenuKey::Logout || row.key == MenuKey::ResetScene ? leaving : keys).push_back(key);
    }
    // Without this, a menu that offers nothing would pass, as the loops would have nothing to do.
    EXPECT_FALSE(keys.empty());
    // Every click is taken without an error; those that leave the scene come last.
    for (const auto& key : keys) {
        key->OnClick();
        RunFor(0.5s);
    }
    // No frame runs between these clicks, only one after the last.
    for (const auto& key : leaving) key->OnClick();
    RunFrames(1);
}

INSTANTIATE_TEST_SUITE_P(Roles, EveryKey, testing::Values(SessionMode::Offline, SessionMode::Host, SessionMode::Client),
                         [](const testing::TestParamInfo<SessionMode>& role) {
                             // GoogleTest appends the result to the test's name, so it must be
                             // unique for each mode and free of spaces; Client ends in "/Student".
                             return role.param == SessionMode::Offline ? "Alone"
                                    : role.param == SessionMode::Host  ? "Host"
                                                                       : "Student";
                         });

TEST_F(MainMenuTest, EveryCaptionOfTheMenuIsInEveryLanguage) {
    Start();
    std::set<std::string> keys;
    // Takes captions from all rows, including those whose key is not on this menu. The set merges
    // them with the keys found on the menu's texts, so each is checked once per language.
    for (const Presenters::MenuKeyRow& row : Presenters::MenuKeyTable)
        if (!row.look.caption.empty()) keys.emplace(row.look.caption);
    for (const auto& text : Menu().GetNode().GetAllInChildren<Localization::LocalizedText>(Inactive::Include))
        if (!text->Key().empty()) keys.insert(text->Key());

    auto& translations = *Localization::LocalizationManager::Instance();
    for (const auto language : Localization::AllLanguages) {
        // The lookup below names no language, so the change has to be complete before it is asked.
        Await(translations.ChangeLanguage(language));
        for (const std::string& key : keys)
            EXPECT_TRUE(translations.HasValue(key)) << key << " in " << Localization::LanguageCode(language);
    }
}

TEST_F(MainMenuTest, DisplayTextPutsTheNameOverItsParagraphs) {
    // The raw string holds a backslash and an n, not line breaks. Two such pairs in a row become
    // one real line break, while the title is followed by a blank line. The function is static and
    // needs no menu, so nothing is started.
    EXPECT_EQ(Presenters::UiPresenter::GetDisplayText("Femur", R"(Long.\n\nStrong.)"),
              "<size=20>Femur</size>\n\nLong.\nStrong.");
}

} // namespace
