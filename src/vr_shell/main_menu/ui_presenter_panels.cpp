// The keys of the `UiPresenter` that open other panels of the scene.

#include "anatomy/animations/animations_panel_controller.h"
#include "anatomy/presentation/viewer.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/render/camera.h"
#include "vr_input/player/player_handler.h"
#include "vr_shell/info_monitor/infomonitor_handler.h"
#include "vr_shell/main_menu/menu_keys.h"
#include "vr_shell/main_menu/menu_player.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_shell/saves/scene_loader.h"

#include <array>

namespace Presenters {
namespace {

using namespace MenuKeys;

/// Upright, below the line of sight, with its readable side to the user.
void PlaceSearchWindow(Node& window, const Node& camera) {
    constexpr float Distance = 0.75f;
    const Vec3 forward = camera.Forward();
    const Vec3 offset = Distance * Vec3(1.5f * forward.x, -1, forward.z);
    window.SetPosition(camera.Position() + offset).SetRotation(LookRotation({offset.x, 0, offset.z}));
}

} // namespace

void UiPresenter::BindSearchWindow() {
    Tie(_setup.searchToggle, _reactiveUiModel.SearchWindowEnabled()).AddTo(Disposable());
    if (!_setup.searchWindow) return;
    _reactiveUiModel.SearchWindowEnabled()
        .Subscribe([window = _setup.searchWindow](bool shown) {
            if (const auto player = MenuPlayer::Main()) {
                window->SetParent(player->GetNode());
                if (shown) PlaceSearchWindow(*window, player->PlayerCamera()->GetNode());
            }
            window->SetActive(shown);
        })
        .AddTo(Disposable());
}

void UiPresenter::BindPanels() {
    if (const Ref<Node> browser = _setup.fileBrowserMesh) {
        Values(_setup.dicomToggle).Subscribe([browser](bool on) { browser->SetActive(on); }).AddTo(Disposable());
        Follow(_setup.dicomToggle, Watch(*browser, [browser] { return browser->IsActiveSelf(); })).AddTo(Disposable());
    }
    if (const Ref<SceneLoader> saves = _setup.sceneLoader)
        Values(_setup.saveHandlerToggle)
            .Subscribe([saves](bool on) { saves->DisplaySaveLoadPanel(on); })
            .AddTo(Disposable());
    // The search, the saved scenes and the scans open in the same place, so the one opened puts the others away.
    const std::array<Toggle, 3> sharingPlace{_setup.searchToggle, _setup.saveHandlerToggle, _setup.dicomToggle};
    for (const Toggle& toggle : sharingPlace)
        Values(toggle)
            .Where([](bool on) { return on; })
            .Subscribe([sharingPlace, toggle] {
                for (const Toggle& other : sharingPlace)
                    if (other != toggle) Release(other);
            })
            .AddTo(Disposable());
    // At a desk the scans fill the window's right side, where the info monitor stands, so the two put each other away.
    const std::pair<Toggle, Toggle> sharingSide[] = {{_setup.dicomToggle, _setup.infoMonitorToggle},
                                                     {_setup.infoMonitorToggle, _setup.dicomToggle}};
    for (const auto& [opened, other] : sharingSide)
        Values(opened)
            .Where([](bool on) { return on && !Viewer::InHeadset(); })
            .Subscribe([other] { Release(other); })
            .AddTo(Disposable());
    Values(_setup.animationPanelToggle)
        .Subscribe([this](bool open) { OnAnimationPanelToggled(open); })
        .AddTo(Disposable());
    Clicks(_setup.closeAnimation).Subscribe([this] { SetOff(_setup.animationPanelToggle); }).AddTo(Disposable());
}

void UiPresenter::OnAnimationPanelToggled(bool open) {
    // Ant mode may have been asked for a moment ago; the two would lock each other for good.
    if (open)
        for (const Toggle& toggle : {_setup.sliceToggle, _setup.searchToggle, _setup.antmanToggle}) Release(toggle);
    for (const Toggle& toggle :
         {_setup.searchToggle, _setup.testChooseToggle, _setup.puzzleToggle, _setup.saveHandlerToggle})
        SetInteractable(toggle, !open);
    UpdateAntModeLock();
    Anatomy().CmdReturnAllItems(false);
    if (_setup.animationPanel) _setup.animationPanel->SetAnimationPanelActive(open);
}

void UiPresenter::BindInfoMonitor() {
    const Toggle toggle = _setup.infoMonitorToggle;
    const auto monitor = _setup.infomonitorHandler;
    if (!toggle || !monitor) return;
    Values(toggle).Subscribe([monitor](bool on) { monitor->SetMonitorActive(on, true); }).AddTo(Disposable());
    Follow(toggle, monitor->MonitorEnabled(), true).AddTo(Disposable());
    // It would give a quiz's answers away. With no quiz running, this is also what opens it at the start.
    _reactiveUiModel.MultiChooseTestEnabled()
        .Merge(_reactiveUiModel.PuzzleTestEnabled())
        .Subscribe([toggle](bool quiz) { toggle->SetIsOn(!quiz); })
        .AddTo(Disposable());
}

} // namespace Presenters
