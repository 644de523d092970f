/*
 * Runs the main menu: it hides the keys that lack what they open, waits for the anatomy model,
 * then binds keys, environment and system entries to shared state. Key rules come from
 * `MenuKeyTable`: `SetState` records what goes on in the scene and `RefreshKeys` turns it into
 * locked and hidden keys, while `PutAway` switches toggles off. In a room, the environment comes
 * from the room's state, so a teacher's choice reaches the teacher's own menu by the same path as
 * the students'. Logging out fades the view before it leaves the scene or the room.
 */
#include "vr_shell/main_menu/ui_presenter.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/net/manager.h"
#include "engine/reactive/frame_streams.h"
#include "engine/tasks/waits.h"
#include "foundation/application/osmira_application_controller.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/settings/input_settings.h"
#include "vr_shell/info_monitor/infomonitor_handler.h"
#include "vr_shell/main_menu/menu_keys.h"
#include "vr_shell/main_menu/menu_player.h"
#include "vr_shell/main_menu/room_menu.h"
#include "vr_shell/main_menu/system_entry_binding.h"
#include "vr_shell/saves/scene_loader.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/menus/panels/systems_panel.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters {
namespace {

using namespace MenuKeys;
using OsmiraSettings::SettingsManager;
using Views::EnvironmentType;
using Views::StoredEnvironmentType;

constexpr Seconds LogoutFadeTime = 0.5s;

} // namespace

UiPresenter::UiPresenter(Setup setup) : _setup(std::move(setup)) {}

UiPresenter::~UiPresenter() = default;

bool UiPresenter::QuizRunning() const {
    return _reactiveUiModel.PuzzleTestEnabled().Value() || _reactiveUiModel.MultiChooseTestEnabled().Value();
}

bool UiPresenter::SearchMoveToggleIsOn() const {
    return _searchMove.Value();
}

// Looked up on first use when none was wired, inactive nodes included, as the panel may be closed
// at the time. The result is kept; a failed search returns none and is repeated at the next call.
Ref<Views::UI::SystemsPanel> UiPresenter::SystemsPanel() {
    if (!_setup.systemsPanel) _setup.systemsPanel = Find<Views::UI::SystemsPanel>(Inactive::Include);
    return _setup.systemsPanel;
}

std::string UiPresenter::GetDisplayText(const std::string& itemName, const std::string& description) {
    // A raw string, so this is four typed characters, backslash and n twice, and not two line
    // breaks. Each occurrence becomes one real line break. The search resumes at the replacement,
    // which cannot contain the pattern, so the loop ends.
    constexpr std::string_view Paragraph = R"(\n\n)";
    std::string body = description;
    for (auto at = body.find(Paragraph); at != std::string::npos; at = body.find(Paragraph, at))
        body.replace(at, Paragraph.size(), "\n");
    return fmt::format("<size={}>{}</size>\n\n{}", SettingsManager::MonitorTitleSize(), itemName, body);
}

Task<> UiPresenter::StartAsync() {
    // Done before the wait, so that keys without a target are not on show while the model loads.
    HideUnwiredKeys();
    co_await WaitUntil([this] { return Anatomy().ModelLoaded(); });
    // Not awaited: in a room it can wait for the connection, and the keys are bound meanwhile.
    // `InitRx` has to follow the model's loading, because the system entries look up their models.
    LoadSelectedEnvironment();
    InitRx();
}

bool UiPresenter::Wired(MenuNeed need) const {
    switch (need) {
    case MenuNeed::Nothing: return true;
    case MenuNeed::Monitor: return bool(_setup.infomonitorHandler);
    case MenuNeed::SaveSlots: return bool(_setup.sceneLoader);
    case MenuNeed::AnimationsPanel: return bool(_setup.animationPanel);
    case MenuNeed::SearchWindow: return bool(_setup.searchWindow);
    case MenuNeed::ScanBrowser: return bool(_setup.fileBrowserMesh);
    case MenuNeed::Environments: return bool(_setup.sceneEnvironmentsAsset);
    case MenuNeed::Quizzes: return bool(_setup.testController);
    case MenuNeed::Puzzles: return bool(_setup.testManager);
    case MenuNeed::Room: return bool(_setup.networkUiPresenter);
    // More than a wired reference: the player must have a microphone at the time of asking, and
    // the room must run over the internet.
    case MenuNeed::Voice:
        return MenuPlayer::Voice() && _setup.networkUiPresenter && _setup.networkUiPresenter->IsInternetRoom();
    }
    return false;
}

bool UiPresenter::Sees(MenuAudience audience) {
    switch (audience) {
    case MenuAudience::Everyone: return true;
    case MenuAudience::Teacher: return !OsmiraApplicationController::IsRoomClient();
    case MenuAudience::Host: return ApplicationController::NetworkingActive() && OsmiraApplicationController::IsHost();
    case MenuAudience::OutsideRooms: return !ApplicationController::NetworkingActive();
    case MenuAudience::Members: return !MenuPlayer::IsObserver();
    }
    return false;
}

void UiPresenter::HideUnwiredKeys() {
    for (const MenuKeyRow& row : MenuKeyTable)
        if (!Wired(row.needs)) Show(KeyOf(row.key), false);
}

void UiPresenter::ApplyRole() {
    // A student's menu shows the further tools in place of the systems, which the room chooses.
    if (OsmiraApplicationController::IsRoomClient() && ToggleOf(MenuKey::MoreTools))
        ToggleOf(MenuKey::MoreTools)->SetIsOn(true);
    // `MoreTools` is itself a teacher's key, so for a student it is hidden here, after it has been
    // switched on above.
    for (const MenuKeyRow& row : MenuKeyTable)
        if (!Sees(row.audience)) Show(KeyOf(row.key), false);
    if (const auto menu = HandMenuHandler::Instance(); menu && OsmiraApplicationController::IsRoomClient())
        menu->SetStudentPanel();
}

void UiPresenter::SetState(MenuState state, bool on) {
    _states.Set(state, on);
    RefreshKeys();
}

void UiPresenter::PutAway(MenuState state) {
    // One shared flag is enough. `Search` has ant mode, animation and choice quiz, 1 | 2 | 4 = 7:
    // `Animation` (2) releases it, while `PuzzleQuiz` (8) does not. For a button `ToggleOf` has no
    // toggle to give, and `Release` ignores that.
    for (const MenuKeyRow& row : MenuKeyTable)
        if (row.putAwayBy.Meets(state)) Release(ToggleOf(row.key));
}

void UiPresenter::RefreshKeys() {
    for (const MenuKeyRow& row : MenuKeyTable) {
        // Rows without locks are left alone. `Slice` is locked by ant mode among others, so it
        // locks when that flag is set and unlocks once none of its flags remains.
        if (!row.lockedBy.Empty()) SetInteractable(KeyOf(row.key), !row.lockedBy.Meets(_states));
        // `Offered` is asked as well, so the end of a state does not by itself bring a key back.
        if (!row.hiddenBy.Empty()) Show(KeyOf(row.key), Offered(row.key) && !row.hiddenBy.Meets(_states));
    }
}

void UiPresenter::InitRx() {
    // A second call would subscribe everything twice, and each press would then act twice.
    if (std::exchange(_initialized, true)) return;
    BindSearchWindow();
    BindQuizzes();
    BindMute();
    BindPanels();
    BindInfoMonitor();
    BindContainer();
    BindRoomSwitches();
    BindResetAndLogout();
    BindStudents();
    BindLocation();
    BindMoreTools();
    BindBackground();
    BindItemTools();
    BindAntMode();
    BindDatabases();
    BindSlice();
    if (const auto panel = SystemsPanel())
        for (const auto& entry : panel->SystemUiComponents()) SetupSystemToggle(*entry);
    ApplyRole();
    BindSliceLock();
    // Follows `ApplyRole` and sets the visibility of rows with `hiddenBy` once more, so for those
    // keys `Offered` has the last word on the role.
    RefreshKeys();
}

void UiPresenter::SetupSystemToggle(Views::UI::InteractiveSystemUiComponent& toggle) {
    // Such an entry is hidden and so gets no binding below; the binding's constructor needs the
    // system's model.
    if (OsmiraApplicationController::IsRoomClient() || !Anatomy().GetSystemModel(toggle.SystemType()))
        toggle.SetActive(false);
    // Its own switches, so that it makes no difference whether the menu happens to be open.
    if (!toggle.OuterNode().IsActiveSelf() || !toggle.GetNode().IsActiveSelf()) return;
    _systemEntries.push_back(std::make_unique<SystemEntryBinding>(toggle, Anatomy(), _reactiveUiModel));
}

Task<> UiPresenter::LoadSelectedEnvironment() {
    const Ref<IRoomMenu> room = _setup.networkUiPresenter;
    if (!ApplicationController::NetworkingActive() || !room) co_return LoadEnvironment(StoredEnvironmentType());

    if (OsmiraApplicationController::IsTeacher()) {
        // The choice is a command to the room, which can be sent once the client is ready.
        co_await WaitUntil([room] { return room->IsClientReady(); });
        room->CmdSetEnvironmentType(int(StoredEnvironmentType()));
    }
    // Teacher and students alike load what the room reports. Until a type is chosen the value is
    // empty and nothing loads.
    Watch(*this, [room] { return room ? room->EnvironmentType() : std::nullopt; })
        .Subscribe([this](std::optional<EnvironmentType> type) {
            if (type) LoadEnvironment(*type);
        })
        .AddTo(Disposable());
}

void UiPresenter::SetEnviroment(SettingsManager::Environment env) {
    SettingsManager::Instance()->SetCurrentEnvironment(env);
    // Environments are added to the running scene, so the old ones have to go first or they would
    // stand beside the new one.
    UnloadEnvironments();
    LoadEnvironment(env == SettingsManager::Environment::Empty ? EnvironmentType::None : StoredEnvironmentType());
}

void UiPresenter::LoadEnvironment(EnvironmentType type) {
    if (const auto& asset = _setup.sceneEnvironmentsAsset)
        Utilities::SceneEnvironmentAssetExtensions::LoadSceneAdditive(*asset, type);
}

void UiPresenter::UnloadEnvironments() {
    if (const auto& asset = _setup.sceneEnvironmentsAsset)
        Utilities::SceneEnvironmentAssetExtensions::UnloadAdditiveScenes(*asset);
}

void UiPresenter::BindBackground() {
    const Toggle toggle = ToggleOf(MenuKey::BackgroundMenu);
    if (!toggle) return;
    ReactiveProperty<bool>& shown = _reactiveUiModel.BackgroundToggleEnabled();
    // The flag takes the toggle's state before the two are tied; otherwise `Tie` would put the
    // flag's earlier value on the toggle.
    shown.SetValue(toggle->IsOn());
    Tie(toggle, shown).AddTo(Disposable());
    // The first value is the present state, not a change. Without the skip, binding alone would
    // save the setting and reload the environment.
    shown.Skip(1)
        .Subscribe([this](bool on) {
            SetEnviroment(on ? SettingsManager::Environment::Normal : SettingsManager::Environment::Empty);
        })
        .AddTo(Disposable());
    // Comes after the bindings, so that switching it off reaches the flag and clears the
    // environment for an observer.
    if (MenuPlayer::IsObserver()) SetOff(toggle);
}

void UiPresenter::BindResetAndLogout() {
    Clicks(KeyOf(MenuKey::ResetScene))
        .Subscribe([this] {
            Log::Info("Reset");
            MenuPlayer::Confirm("text_reload", [loader = _setup.sceneLoader] { loader->ReloadSceneAsync(); });
        })
        .AddTo(Disposable());
    Clicks(KeyOf(MenuKey::Logout))
        .Subscribe([this] {
            Log::Info("Logout");
            // The question can be answered after this presenter is gone, so the reference is
            // tested when the answer comes.
            const auto logout = [self = Ref(this)] {
                if (self) self->Logout();
            };
            // A teacher who leaves closes the room on the whole class.
            const Ref<IRoomMenu> room = _setup.networkUiPresenter;
            // Counted for the host alone; a student or a lone user gets 0 and the plain question.
            // With 3 students the text is given "3".
            const std::size_t students =
                room && OsmiraApplicationController::IsHost() ? room->StudentNames().size() : 0;
            if (students > 0)
                MenuPlayer::Confirm("Text_LogoutEndsLesson", logout, {std::to_string(students)});
            else
                MenuPlayer::Confirm("text_logout", logout);
        })
        .AddTo(Disposable());
}

void UiPresenter::Logout() {
    InputSettings::Instance().SetTeleportEnabled(true);
    MenuPlayer::ShowLoading();
    if (_setup.infomonitorHandler) _setup.infomonitorHandler->SetMonitorActive(false, false);
    if (const auto menu = HandMenuHandler::Instance()) menu->HideMenu();

    // Runs once the view has faded, so the environment does not vanish before the user's eyes.
    // Without a network the login scene is loaded here; in a room the room's own `Disconnect` is
    // preferred, and the network manager is stopped if no room is wired.
    const auto leave = [this] {
        UnloadEnvironments();
        // Leaving a room brings every member back to the start menu by itself.
        if (!ApplicationController::NetworkingActive())
            World::Current().LoadScene("Login");
        else if (_setup.networkUiPresenter)
            _setup.networkUiPresenter->Disconnect();
        else if (const auto network = Net::Manager::Instance())
            network->Stop();
    };
    if (const auto player = MenuPlayer::Main())
        player->FadeOut(LogoutFadeTime).Link(*this).OnComplete(leave);
    else
        leave();
}

} // namespace Presenters
