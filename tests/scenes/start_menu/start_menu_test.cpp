/*
 * Runs the login scene as a user would, from the fade in through settings, credits, rooms, avatar
 * and tutorial. The fixture registers a "Login" scene that is built by the real builder and then
 * wired to Lobby and Guide, which answer for the rooms, the tutorial and the avatar editor. Tests
 * set how these two will answer, click keys, let time run, and check panels, the message bubble,
 * the fade and what the two recorded. Both are made anew at each load, so settings on them have to
 * follow Start, while preferences that the start should read have to precede it.
 */
#include "anatomy/presentation/info_buble_handler.h"
#include "engine/audio/audio_output.h"
#include "engine/devices/xr.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/audio/audio_handler.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/settings/settings_manager.h"
#include "scenes/kit/kit.h"
#include "scenes/login_scene.h"
#include "support/anatomy_test.h"
#include "vr_shell/start_menu/login_ui_presenter.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Networking {
// An empty definition is enough to create rooms with make_shared. They hold no data, so the tests
// tell them apart by their pointers alone.
class IServerInfo {};
} // namespace Networking

namespace {

using namespace Presenters;
using Localization::LocalizationLanguage;
using Networking::ServerType;
using OsmiraSettings::SettingsManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;

/// Rooms that answer as a test tells them to, after `delay`.
struct Lobby final : Component, IRoomLobby, IRoomList {
    Seconds delay = 1s;
    bool accepts = true;
    // Records only scene changes and disconnects, the two ways an attempt to open a room can end.
    std::vector<std::string> calls;
    RoomRequest request;
    // Holds the callback of each kind of room being listed. A test calls it to deliver a list, and
    // an empty map means that no listing is going on.
    std::map<ServerType, std::function<void(const RoomList&)>> polls;
    // No value stands for a list that could not be had, as opposed to an empty list.
    RoomList shown;
    Subject<ListedRoom> selected;
    ReactiveProperty<int> state;
    RoomFailure failure = RoomFailure::Other;
    Subject<RoomFailure> ended;

    // Serves creating and joining alike. The answer is read after the wait, so what counts is the
    // value of accepts when the delay ends, not when the request was made.
    Task<bool> Answer(CancellationToken token) {
        co_await Delay(delay, token);
        co_return accepts;
    }
    bool Offers(ServerType) const override { return true; }
    void ConnectMatchmaker(ServerType) override {}
    void StartRefresh(ServerType type, const RoomFilter&, std::function<void(const RoomList&)> got) override {
        // A new refresh of the same kind replaces the earlier callback.
        polls[type] = std::move(got);
    }
    void StopRefreshAll() override { polls.clear(); }
    Observable<int> State() override { return state; }
    Task<bool> CreateServer(RoomRequest room, CancellationToken token) override {
        request = room;
        return Answer(token);
    }
    Task<bool> Connect(ListedRoom, CancellationToken token) override { return Answer(token); }
    RoomFailure LastFailure() const override { return failure; }
    Observable<RoomFailure> RoomEnded() override { return ended; }
    // Only noted down: no scene follows, so after a successful opening the menu stays loaded and
    // the view stays dark.
    void ServerChangeScene(const std::string&) override { calls.push_back("change scene"); }
    void Disconnect() override { calls.push_back("disconnect"); }
    void DisplayServerInfos(const RoomList& rooms) override { shown = rooms; }
    void OnStateChanged(int) override {}
    Observable<ListedRoom> ServerSelected() override { return selected; }
};

struct Guide final : Component, IStartTutorial, IAvatarCreator {
    bool connected = false;
    // True means that no tutorial is running. StartTutorial makes it false, and a test sets it
    // back to end the tutorial.
    ReactiveProperty<bool> finished{true};
    int presetsSaved = 0;
    std::string name = "Ann";
    int askedForName = 0;

    void SetVisible(bool) override {}
    void SetRadialMenuEnabled(bool) override {}
    Ref<Node> InfoMonitorNode() const override { return {}; }
    bool ControllersCorrectlyConnected() const override { return connected; }
    void StartTutorial() override { finished.SetValue(false); }
    Observable<bool> TutorialFinished() const override { return finished; }
    void Init() override {}
    void TryToSetAvatarVisualsToSaved() override {}
    // Counts without writing the "Avatar" preference, so a test that needs a saved avatar has to
    // set that itself.
    void SavePreset(Preset) override { ++presetsSaved; }
    bool HasOwnName() const override { return !name.empty(); }
    void AskForName() override { ++askedForName; }
};

/// The start scene, with rooms, a tutorial and an avatar editor.
class StartMenuTest : public Testing::AnatomyTest {
protected:
    StartMenuTest() {
        // Runs at each load of the scene, and so refreshes every pointer below. The wiring is
        // changed while the scene is still being built, to put the two replacements in place of
        // what the builder wired.
        world->RegisterScene("Login", [this](Scene& scene) {
            Scenes::BuildLoginScene(scene);
            // The login stand is the last root that the builder adds; the lookups by name in the
            // tests start from it.
            stand = scene.Roots().back();
            menu = &stand->Get<LoginUiPresenter>()->Wiring();
            menu->rooms = lobby = stand->Add<Lobby>();
            menu->matchmakerView = lobby;
            menu->tutorial = guide = stand->Add<Guide>();
            menu->avatarCreatorUI = guide;
        });
    }
    void Start() {
        Await(world->LoadScene("Login"));
        // Lets the opening fade finish, so that tests begin with a lit menu.
        RunFor(1600ms);
    }
    void Click(const Ref<Views::UI::InteractiveUiMenuElement>& key) {
        // OnClick is called directly and would reach a hidden key too, so being visible is checked
        // first. A failure here leaves only this helper, and the test goes on.
        ASSERT_TRUE(key->GetNode().IsActiveInHierarchy()) << key->GetNode().Name();
        key->OnClick();
        // Gives panels time to change. The time counts in the tests: an answer with a delay of 1 s
        // is still open when Click returns.
        RunFor(440ms);
    }
    static bool ViewIsDark() { return Find<Utilities::CameraFade::IFader>()->FadeAmount() > 0.5f; }
    /// The brightest of a node's pixels, red, green or blue, in a picture of the main camera's view.
    static int Brightest(const Node& node) {
        const glm::ivec2 size{1280, 720};
        const Image picture = Service<Graphics>().Capture(*Camera::Main(), size);
        const Rect rect = node.Get<Ui::RectTransform>()->GetRect();
        // Two opposite corners of the node are projected to pixels. Their order on the screen is
        // not assumed, hence the min and max in the loops, which also keep to the picture. A node
        // wholly outside it gives 0.
        const Vec3 a = Camera::Main()->WorldToScreenPoint(node.TransformPoint({rect.min, 0})),
                   b = Camera::Main()->WorldToScreenPoint(node.TransformPoint({rect.max, 0}));
        int brightest = 0;
        for (int y = std::max(int(std::min(a.y, b.y)), 0); y <= std::min(int(std::max(a.y, b.y)), size.y - 1); ++y)
            for (int x = std::max(int(std::min(a.x, b.x)), 0); x <= std::min(int(std::max(a.x, b.x)), size.x - 1); ++x)
                brightest =
                    std::max({brightest, int(picture.At(x, y).r), int(picture.At(x, y).g), int(picture.At(x, y).b)});
        return brightest;
    }
    // Joins all texts of the bubble without separators, so the tests look for a part of the result
    // and not for the whole.
    static std::string Bubble() {
        std::string said;
        for (const auto& text : InfoBubleHandler::Instance()->GetNode().GetAllInChildren<Ui::Text>())
            said += text->GetText();
        return said;
    }

    Ref<Node> stand;
    // Points into the presenter of the loaded scene, so it is good only until the scene is loaded
    // again.
    StartMenuWiring* menu = nullptr;
    Ref<Lobby> lobby;
    Ref<Guide> guide;
};

TEST_F(StartMenuTest, FadesInAndEveryPanelIsWholeAndInViewInEveryLanguage) {
    Await(world->LoadScene("Login"));
    RunFor(20ms);
    EXPECT_TRUE(ViewIsDark());
    // No body is awaited here: the menu is lit as soon as its fade is over.
    RunFor(650ms);
    // 670 ms after the load, well within the 1.6 s that Start allows.
    EXPECT_FALSE(ViewIsDark());

    auto& presenter = *stand->Get<LoginUiPresenter>();
    Node& plate = *stand->FindChild("Plate");
    // A text is whole if its layout fits its box. The panel is in view if two opposite corners of
    // its rectangle fall inside a window of 1280 by 720.
    const auto expectWhole = [](const Node& panel) {
        for (const auto& text : panel.GetAllInChildren<Ui::Text>()) EXPECT_TRUE(text->Layout().fits) << text->GetText();
        const Rect rect = panel.Get<Ui::RectTransform>()->GetRect();
        for (const Vec2 corner : {rect.min, rect.max}) {
            const Vec3 pixel = Camera::Main()->WorldToScreenPoint(panel.TransformPoint({corner, 0}));
            EXPECT_TRUE(pixel.x > 0 && pixel.x < 1280 && pixel.y > 0 && pixel.y < 720) << panel.Name();
        }
    };
    stand->FindChild("Credits screen")->SetActive(true);
    for (const auto language : Localization::AllLanguages) {
        SettingsManager::SetLanguage(language);
        RunFor(400ms);
        expectWhole(plate);
        expectWhole(*stand->FindChild("Credits panel"));
        for (const auto& panel : {menu->settingsPanel, menu->multiUserPanel, menu->createRoomPanel, menu->joinRoomPanel,
                                  menu->avatarPanel}) {
            presenter.AddPanelToStack(panel);
            // The new panel gets two frames to lay out its texts before they are measured.
            RunFrames(2);
            expectWhole(plate);
            presenter.RemovePanelFromStack();
        }
    }
    // The loop leaves the last language set. This row shows that the texts really were translated,
    // since the checks above would also pass if they had all stayed in one language.
    EXPECT_EQ(menu->settingsPanel->FindChild("Language row")->GetInChildren<Ui::Text>(Inactive::Include)->GetText(),
              "Idioma");
}

TEST_F(StartMenuTest, AVolumeIsTakenOnceItsSliderRestsAndBadPreferencesDoNoHarm) {
    // Set before the start, which reads them: 7 is beyond the range of a volume and is brought
    // down to 1, 0.25 is taken as it is, and -4 loads no environment, leaving the login scene
    // alone.
    Prefs().SetFloat("musicSettings", 7);
    Prefs().SetFloat("soundsSettings", 0.25f);
    Prefs().SetInt("enviromentType", -4);
    Start();
    EXPECT_EQ(Utils::AudioHandler::AmbientAudioSource()->Volume(), 1);
    EXPECT_EQ(Utils::AudioHandler::SpatialAudioSource()->Volume(), 0.25f);
    EXPECT_EQ(menu->soundSlider->Slider()->Value(), 0.25f);
    EXPECT_EQ(world->LoadedScenes().size(), 1u);

    menu->musicSlider->MoveHandleTo(0.5f);
    RunFor(100ms);
    // Still the corrected 1: at 100 ms the handle has not rested long enough. By 300 ms the new
    // value is both saved and heard.
    EXPECT_EQ(Prefs().GetFloat("musicSettings"), 1);
    RunFor(200ms);
    EXPECT_EQ(Prefs().GetFloat("musicSettings"), 0.5f);
    EXPECT_EQ(Utils::AudioHandler::AmbientAudioSource()->Volume(), 0.5f);

    Click(menu->settingsButton);
    // From the unusable -4 the first click leads to Operation, so a bad preference does not block
    // the choice.
    Click(menu->enviromentButton);
    RunFor(1s);
    EXPECT_TRUE(world->FindScene("Operation"));
    EXPECT_FALSE(ViewIsDark());
}

TEST_F(StartMenuTest, TheCreditsEndOnTheLogoAndCanRollAgain) {
    Start();
    Node& roll = *stand->FindChild("Roll");
    const auto logo = roll.Parent()->GetInChildren<Ui::Image>(Inactive::Include);
    // The second run shows that the logo is hidden again and the roll is back at its start.
    for (int run = 0; run < 2; ++run) {
        Click(menu->creditsButton);
        EXPECT_EQ(logo->Alpha(), 0);
        // Read after the 440 ms of Click, when the roll may have moved a little, hence the
        // tolerance of 5.
        const float start = roll.LocalPosition().y;
        EXPECT_NEAR(start, 25, 5);
        RunUntil([&] { return logo->Alpha() > 0.99f; });
        EXPECT_FALSE(menu->mainPanel->IsActiveInHierarchy());
        // The roll has travelled more than its own height by the time the logo is full. The menu
        // is still hidden then and comes back within 200 ms.
        EXPECT_GT(roll.LocalPosition().y - start, roll.Get<Ui::RectTransform>()->Size().y);
        RunFor(200ms);
        EXPECT_TRUE(menu->mainPanel->IsActiveInHierarchy());
    }
}

TEST_F(StartMenuTest, CreatingARoomEndsInItsSceneOrBackAtTheMenu) {
    Testing::ExpectError("The room could not be created");
    // The calls tell the outcomes apart: each failure disconnects once, success changes the scene
    // once. In the third case the room says yes at 14.8 s, but the time limit runs out during the
    // fade that follows, so it still fails. "opened" has to come last, because it leaves the view
    // dark.
    const struct {
        const char* what;
        Seconds delay;
        bool accepts;
        std::vector<std::string> calls;
    } cases[] = {
        {"refused", 1s, false, {"disconnect"}},
        {"no answer", 60s, true, {"disconnect"}},
        {"out of time during the fade", 14.8s, true, {"disconnect"}},
        {"opened", 1s, true, {"change scene"}},
    };
    Start();
    Click(menu->multiUserButton);
    Click(menu->openCreateRoomButton);
    Click(menu->createRoomWebToggle);
    menu->serverNameInput->InputField().SetText("Year 2");
    for (const auto& [what, delay, accepts, calls] : cases) {
        SCOPED_TRACE(what);
        lobby->delay = delay;
        lobby->accepts = accepts;
        lobby->calls.clear();
        Click(menu->createRoomButton);
        // The answer is still awaited, and a second request must not be possible meanwhile.
        EXPECT_FALSE(menu->createRoomButton->ClickEnabled());
        // A failure ends with the key enabled again, a success only with a recorded call. The 600
        // ms after it let the view brighten after a failure.
        RunUntil([&] { return menu->createRoomButton->ClickEnabled() || !lobby->calls.empty(); });
        RunFor(600ms);
        EXPECT_EQ(lobby->calls, calls);
        const bool opened = std::string_view(what) == "opened";
        EXPECT_EQ(ViewIsDark(), opened);
        if (!opened) EXPECT_THAT(Bubble(), HasSubstr("There has been an error"));
    }
    // The name was typed once, before the loop, so the failed attempts have not cleared it. WAN
    // comes from the web toggle.
    EXPECT_EQ(lobby->request.name, "Year 2");
    EXPECT_EQ(lobby->request.serverType, ServerType::WAN);
    EXPECT_FALSE(lobby->request.locationsEnabled);
}

// Each says what happened, and, where the user can do something, what to do.
TEST_F(StartMenuTest, ARoomThatCannotBeOpenedOrThatEndedSaysWhyInTheUsersLanguage) {
    // The preference's name servicesAuthority appears in both languages, as it has to be entered
    // exactly like that.
    const struct {
        RoomFailure failure;
        const char *english, *german;
    } cases[] = {
        {RoomFailure::NoAuthority, "name it in the preference servicesAuthority",
         "geben Sie sie in der Einstellung servicesAuthority an"},
        {RoomFailure::PortTaken, "another program on this device uses the port that rooms need",
         "belegt den Port, den Räume brauchen"},
        {RoomFailure::NoServices, "The school's services do not answer", "Die Dienste der Schule antworten nicht"},
        {RoomFailure::Full, "The room is full", "Der Raum ist voll"},
        {RoomFailure::NotLetIn, "The room did not let this device in", "Der Raum hat dieses Gerät nicht eingelassen"},
        {RoomFailure::Other, "There has been an error", "Fehler"},
    };
    Start();
    Click(menu->multiUserButton);
    Click(menu->openCreateRoomButton);
    lobby->accepts = false;
    for (const auto language : {LocalizationLanguage::EN, LocalizationLanguage::DE})
        for (const auto& [failure, english, german] : cases) {
            SCOPED_TRACE(english);
            SettingsManager::SetLanguage(language);
            // Read by the menu through LastFailure once creating has been refused; the refusal
            // itself carries no reason.
            lobby->failure = failure;
            Click(menu->createRoomButton);
            RunUntil([&] { return menu->createRoomButton->ClickEnabled(); });
            RunFor(200ms);
            EXPECT_THAT(Bubble(), HasSubstr(language == LocalizationLanguage::EN ? english : german));
        }

    // Back from a room that ended without this user leaving it, whether before the menu came or while it is shown.
    Click(menu->backButton);
    // German is still set from the loop, so this message has to be German. The next one follows a
    // switch to English.
    lobby->ended.OnNext(RoomFailure::HostGone);
    RunFor(200ms);
    EXPECT_THAT(Bubble(), HasSubstr("Die Lektion ist beendet: Die Lehrkraft hat den Raum verlassen"));
    SettingsManager::SetLanguage(LocalizationLanguage::EN);
    lobby->ended.OnNext(RoomFailure::ServicesLost);
    RunFor(200ms);
    EXPECT_THAT(Bubble(), HasSubstr("the school's services can no longer be reached"));
}

TEST_F(StartMenuTest, RoomsAreListedWhileThePanelIsOpenAndAJoinTimesOut) {
    Testing::ExpectError("The room could not be joined");
    Start();
    Click(menu->multiUserButton);
    Click(menu->openJoinRoomButton);
    // Each call makes a new room, so near and far are different rooms although both are empty.
    const auto room = [] { return std::make_shared<const Networking::IServerInfo>(); };
    const ListedRoom near = room(), far = room();
    using Rooms = std::vector<ListedRoom>;
    // The second WAN list replaces this one instead of adding to it, so this room is gone from the
    // result. Local rooms come before those from the web.
    lobby->polls.at(ServerType::WAN)(Rooms{room()});
    lobby->polls.at(ServerType::LAN)(Rooms{near});
    lobby->polls.at(ServerType::WAN)(Rooms{far});
    EXPECT_THAT(lobby->shown, Optional(ElementsAre(near, far)));
    // A list that could not be had says so, unless the other has rooms to join.
    lobby->polls.at(ServerType::WAN)(std::nullopt);
    EXPECT_THAT(lobby->shown, Optional(ElementsAre(near)));
    lobby->polls.at(ServerType::LAN)(Rooms());
    EXPECT_EQ(lobby->shown, std::nullopt);
    lobby->polls.at(ServerType::WAN)(Rooms());
    EXPECT_THAT(lobby->shown, Optional(IsEmpty()));

    // Far longer than the test waits, so the join can end only through the menu's own time limit,
    // which falls between 14 s and a little over 16 s.
    lobby->delay = 60s;
    lobby->selected.OnNext(far);
    RunFor(14s);
    EXPECT_TRUE(ViewIsDark());
    // Meanwhile the scene's own list tells, over the dark, how the join goes: here that it starts its client.
    const auto list = stand->FindChild("Room list")->Get<Presenters::IRoomList>();
    constexpr int JoiningMatch = 6, StartingClient = 8, Disconnected = 0;
    list->OnStateChanged(JoiningMatch);
    list->OnStateChanged(StartingClient);
    RunFrames();
    // The status must shine through the fade while the panel's title is dark: more than 100
    // against less than 30, out of 255.
    EXPECT_GT(Brightest(*stand->FindChild("Status")), 100);
    EXPECT_LT(Brightest(*stand->FindChild("Join room panel")->FindChild("Title")), 30);
    list->OnStateChanged(Disconnected);
    RunFor(2s);
    EXPECT_FALSE(ViewIsDark());
    EXPECT_THAT(Bubble(), HasSubstr("There has been an error"));

    Click(menu->backButton);
    // Leaving the panel must stop both listings. The next step back reaches the main menu, where
    // there is nothing to go back to and the key is hidden.
    EXPECT_TRUE(lobby->polls.empty());
    EXPECT_TRUE(menu->multiUserPanel->IsActiveInHierarchy());
    Click(menu->backButton);
    EXPECT_FALSE(menu->backButton->GetNode().IsActiveInHierarchy());
}

TEST_F(StartMenuTest, AFirstRoomWaitsForANameOfTheUsersOwn) {
    Start();
    // Cleared after Start, because loading the scene makes a new Guide, which is named "Ann".
    guide->name.clear();
    Click(menu->multiUserButton);
    Click(menu->openCreateRoomButton);
    EXPECT_TRUE(menu->avatarPanel->IsActiveInHierarchy());
    EXPECT_EQ(guide->askedForName, 1);
    EXPECT_THAT(Bubble(), HasSubstr("by your name"));
    // Confirmed without one, it asks again; turned away from, it forgets where it was going.
    Click(menu->avatarConfirmationButton);
    EXPECT_TRUE(menu->avatarPanel->IsActiveInHierarchy());
    EXPECT_EQ(guide->askedForName, 2);
    Click(menu->backButton);
    EXPECT_TRUE(menu->multiUserPanel->IsActiveInHierarchy());
    Click(menu->backButton);
    // The avatar panel is now opened from the settings, with the name still empty. Confirming
    // leads back to the settings and does not ask, so the count stays at 2; the earlier wish to
    // create a room must not come up again.
    Click(menu->settingsButton);
    Click(menu->avatarButton);
    Click(menu->avatarConfirmationButton);
    EXPECT_TRUE(menu->settingsPanel->IsActiveInHierarchy());
    EXPECT_FALSE(menu->createRoomPanel->IsActiveInHierarchy());

    Click(menu->backButton);
    Click(menu->multiUserButton);
    guide->name.clear();
    Click(menu->openJoinRoomButton);
    // No listing starts while the name is still being asked for. Once confirmed, both kinds, LAN
    // and WAN, are listed.
    EXPECT_TRUE(lobby->polls.empty());
    guide->name = "Ann";
    Click(menu->avatarConfirmationButton);
    EXPECT_TRUE(menu->joinRoomPanel->IsActiveInHierarchy());
    EXPECT_EQ(lobby->polls.size(), 2u);
    // Named, the user goes straight on.
    Click(menu->backButton);
    Click(menu->openCreateRoomButton);
    EXPECT_TRUE(menu->createRoomPanel->IsActiveInHierarchy());
    // Asked twice on the way to creating a room and once on the way to joining; the named user has
    // added nothing.
    EXPECT_EQ(guide->askedForName, 3);
}

TEST_F(StartMenuTest, TheTutorialNeedsBothControllersAndGivesTheMenuBack) {
    Start();
    Click(menu->tutorialButton);
    // Guide starts without controllers, so the first click gives only the advice.
    EXPECT_THAT(Bubble(), HasSubstr("both controllers"));
    guide->connected = true;
    Click(menu->tutorialButton);
    EXPECT_FALSE(menu->mainPanel->IsActiveInHierarchy());
    // No time runs before the check, so the menu must return as soon as the tutorial reports its
    // end.
    guide->finished.SetValue(true);
    EXPECT_TRUE(menu->mainPanel->IsActiveInHierarchy());
}

TEST_F(StartMenuTest, OnlyAMissingAvatarIsReplacedAndTheHostsNameIsRefused) {
    Start();
    EXPECT_EQ(guide->presetsSaved, 1);
    // The preference only has to exist: even an empty object counts as a saved avatar. The second
    // Start brings a new Guide whose count begins at 0.
    Prefs().SetString("Avatar", "{}");
    Start();
    EXPECT_EQ(guide->presetsSaved, 0);

    EXPECT_FALSE(LoginUiPresenter::IsNameValid(""));
    // Refused as a whole name: "Teacher" alone is allowed.
    EXPECT_FALSE(LoginUiPresenter::IsNameValid("LabelTeacher"));
    EXPECT_TRUE(LoginUiPresenter::IsNameValid("Teacher"));
}

TEST_F(StartMenuTest, LosingFocusPausesTimeSoundAndViewOnlyOnAnOculusDevice) {
    XrState& headset = Service<Xr>().Edit() = XrState::Standing();
    Start();
    const auto music = Utils::AudioHandler::AmbientAudioSource();
    for (const bool focused : {false, true}) {
        headset.inputFocus = focused;
        RunFrames(2);
        EXPECT_EQ(Time::Scale(), focused ? 1 : 0);
        EXPECT_EQ(Service<AudioOutput>().IsPaused(), !focused);
        EXPECT_EQ(music->IsPlaying(), focused);
        // Without focus there is no main camera at all, so code that runs meanwhile has to cope
        // with a null Camera::Main().
        EXPECT_EQ(bool(Camera::Main()), focused);
    }
    // The same kind of loss under another device name. Time has to keep running, or such a headset
    // would freeze the scene.
    headset.deviceName = "OpenVR";
    headset.vrFocus = false;
    RunFrames(2);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(StartMenuTest, FurnitureFadesWhileTheHeadIsInsideIt) {
    Start();
    Node& table = *world->FindScene("Operation")->Roots().front()->FindChild("Operating table");
    // Reads the material afresh at each call, so it holds even if the renderer is given another
    // one for the fade.
    const auto alpha = [&] { return table.Get<Renderer>()->SharedMaterial()->GetColor("_Color").a; };
    Node& player = Find<PlayerHandler>()->GetNode();
    const Vec3 start = player.Position();
    player.SetPosition(table.FindChild("Head zone")->Position());
    RunFor(600ms);
    // Compared exactly: the fade has to reach 0, and later 1, within 600 ms and not merely come
    // close.
    EXPECT_EQ(alpha(), 0);
    player.SetPosition(start);
    RunFor(600ms);
    EXPECT_EQ(alpha(), 1);
}

} // namespace
