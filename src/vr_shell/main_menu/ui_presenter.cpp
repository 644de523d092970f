#include "vr_shell/main_menu/ui_presenter.h"

#include "anatomy/presenter/anatomy_presenter.h"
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

Ref<UiPresenter> UiPresenter::Instance() {
    return Located(&OsmiraApplicationController::UiPresenter);
}

bool UiPresenter::QuizRunning() const {
    return _reactiveUiModel.PuzzleTestEnabled().Value() || _reactiveUiModel.MultiChooseTestEnabled().Value();
}

bool UiPresenter::SearchMoveToggleIsOn() const {
    return IsOn(_setup.searchMoveToggle);
}

Ref<Views::UI::SystemsPanel> UiPresenter::SystemsPanel() {
    if (!_setup.systemsPanel) _setup.systemsPanel = Find<Views::UI::SystemsPanel>(Inactive::Include);
    return _setup.systemsPanel;
}

std::string UiPresenter::GetDisplayText(const std::string& itemName, const std::string& description) {
    constexpr std::string_view Paragraph = R"(\n\n)";
    std::string body = description;
    for (auto at = body.find(Paragraph); at != std::string::npos; at = body.find(Paragraph, at))
        body.replace(at, Paragraph.size(), "\n");
    return fmt::format("<size={}>{}</size>\n\n{}", SettingsManager::MonitorTitleSize(), itemName, body);
}

Task<> UiPresenter::StartAsync() {
    HideUnwiredKeys();
    co_await WaitUntil([this] { return Anatomy().ModelLoaded(); });
    LoadSelectedEnvironment();
    InitRx();
}

void UiPresenter::HideUnwiredKeys() {
    const bool room = bool(_setup.networkUiPresenter);
    const std::pair<Key, bool> keys[] = {
        {_setup.infoMonitorToggle, bool(_setup.infomonitorHandler)},
        {_setup.saveHandlerToggle, bool(_setup.sceneLoader)},
        {_setup.resetScene, bool(_setup.sceneLoader)},
        {_setup.animationPanelToggle, bool(_setup.animationPanel)},
        {_setup.searchToggle, bool(_setup.searchWindow)},
        {_setup.dicomToggle, bool(_setup.fileBrowserMesh)},
        {_setup.backgroundMenuToggle, bool(_setup.sceneEnvironmentsAsset)},
        {_setup.testChooseToggle, bool(_setup.testController)},
        {_setup.puzzleToggle, bool(_setup.testManager)},
        {_setup.callStudentsButton, room},
        {_setup.disallowHandMenuToggle, room},
        {_setup.disableStudents, room},
        {_setup.studentCountInfo, room},
    };
    for (const auto& [key, wired] : keys)
        if (!wired) Show(key, false);
}

void UiPresenter::InitRx() {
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
}

void UiPresenter::SetupSystemToggle(Views::UI::InteractiveSystemUiComponent& toggle) {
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
        co_await WaitUntil([room] { return room->IsClientReady(); });
        room->CmdSetEnvironmentType(int(StoredEnvironmentType()));
    }
    Watch(*this, [room] { return room ? room->EnvironmentType() : std::nullopt; })
        .Subscribe([this](std::optional<EnvironmentType> type) {
            if (type) LoadEnvironment(*type);
        })
        .AddTo(Disposable());
}

void UiPresenter::SetEnviroment(SettingsManager::Environment env) {
    SettingsManager::Instance()->SetCurrentEnvironment(env);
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
    const Toggle& toggle = _setup.backgroundMenuToggle;
    if (!toggle) return;
    ReactiveProperty<bool>& shown = _reactiveUiModel.BackgroundToggleEnabled();
    shown.SetValue(toggle->IsOn());
    Tie(toggle, shown).AddTo(Disposable());
    shown.Skip(1)
        .Subscribe([this](bool on) {
            SetEnviroment(on ? SettingsManager::Environment::Normal : SettingsManager::Environment::Empty);
        })
        .AddTo(Disposable());
    if (MenuPlayer::IsObserver()) SetOff(toggle);
}

void UiPresenter::BindResetAndLogout() {
    Clicks(_setup.resetScene)
        .Subscribe([this] {
            Log::Info("Reset");
            MenuPlayer::Confirm("text_reload", [loader = _setup.sceneLoader] { loader->ReloadSceneAsync(); });
        })
        .AddTo(Disposable());
    Clicks(_setup.logout)
        .Subscribe([this] {
            Log::Info("Logout");
            MenuPlayer::Confirm("text_logout", [self = Ref(this)] {
                if (self) self->Logout();
            });
        })
        .AddTo(Disposable());
}

void UiPresenter::Logout() {
    InputSettings::Instance().SetTeleportEnabled(true);
    MenuPlayer::ShowLoading();
    if (_setup.infomonitorHandler) _setup.infomonitorHandler->SetMonitorActive(false, false);
    if (const auto menu = HandMenuHandler::Instance()) menu->HideMenu();

    const auto leave = [this] {
        UnloadEnvironments();
        if (ApplicationController::NetworkingActive() && _setup.networkUiPresenter)
            _setup.networkUiPresenter->Disconnect();
        else
            World::Current().LoadScene("Login");
    };
    if (const auto player = MenuPlayer::Main())
        player->FadeOut(LogoutFadeTime).Link(*this).OnComplete(leave);
    else
        leave();
}

} // namespace Presenters
