// The keys of the `UiPresenter` that open other panels of the scene.

#include "anatomy/animations/animations_panel_controller.h"
#include "anatomy/presentation/viewer.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "vr_input/player/player_handler.h"
#include "vr_shell/info_monitor/infomonitor_handler.h"
#include "vr_shell/main_menu/menu_keys.h"
#include "vr_shell/main_menu/menu_player.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_shell/saves/scene_loader.h"
#include "vr_ui/menus/search/search.h"

using namespace Engine;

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
    Tie(ToggleOf(MenuKey::Search), _reactiveUiModel.SearchWindowEnabled()).AddTo(Disposable());
    _searchMove.SetValue(IsOn(ToggleOf(MenuKey::SearchMove)));
    Tie(ToggleOf(MenuKey::SearchMove), _searchMove).AddTo(Disposable());
    if (!_setup.searchWindow) return;
    _reactiveUiModel.SearchWindowEnabled()
        .Subscribe([window = _setup.searchWindow](bool shown) {
            if (const auto player = MenuPlayer::Main()) {
                window->SetParent(player->GetNode());
                if (shown) PlaceSearchWindow(*window, player->PlayerCamera()->GetNode());
            }
            window->SetActive(shown);
            // At a desk the keys go to the field as it opens; a headset's user types on the panel's keyboard.
            if (const auto search = window->Get<Utils::Search::Search>(); shown && search && !Viewer::InHeadset())
                search->TakeKeyboard();
        })
        .AddTo(Disposable());
}

bool UiPresenter::CloseTopPanel() {
    if (_reactiveUiModel.SearchWindowEnabled().Value()) {
        _reactiveUiModel.SearchWindowEnabled().SetValue(false);
        return true;
    }
    if (!IsOn(ToggleOf(MenuKey::Dicom))) return false;
    Release(ToggleOf(MenuKey::Dicom));
    return true;
}

void UiPresenter::BindPanels() {
    const Toggle dicom = ToggleOf(MenuKey::Dicom);
    if (const Ref<Node> browser = _setup.fileBrowserMesh) {
        Values(dicom).Subscribe([browser](bool on) { browser->SetActive(on); }).AddTo(Disposable());
        Follow(dicom, Watch(*browser, [browser] { return browser->IsActiveSelf(); })).AddTo(Disposable());
    }
    if (const Ref<SceneLoader> saves = _setup.sceneLoader)
        Values(ToggleOf(MenuKey::SaveHandler))
            .Subscribe([saves](bool on) { saves->DisplaySaveLoadPanel(on); })
            .AddTo(Disposable());
    for (const MenuKeyRow& row : MenuKeyTable)
        if (!row.places.Empty())
            Values(ToggleOf(row.key))
                .WhereIs(true)
                .Subscribe([this, &row] { PutAwayWhatStandsIn(row); })
                .AddTo(Disposable());
    const Toggle animations = ToggleOf(MenuKey::AnimationPanel);
    Values(animations).Subscribe([this](bool open) { OnAnimationPanelToggled(open); }).AddTo(Disposable());
    Clicks(KeyOf(MenuKey::CloseAnimation)).Subscribe([animations] { SetOff(animations); }).AddTo(Disposable());
}

void UiPresenter::PutAwayWhatStandsIn(const MenuKeyRow& opened) {
    MenuPlaces places = opened.places;
    if (Viewer::InHeadset()) places.Set(MenuPlace::DeskRight, false);
    for (const MenuKeyRow& row : MenuKeyTable)
        if (row.key != opened.key && row.places.Meets(places)) Release(ToggleOf(row.key));
}

void UiPresenter::OnAnimationPanelToggled(bool open) {
    // Ant mode may have been asked for a moment ago; the two would lock each other for good.
    PutAway(MenuState::Animation);
    SetState(MenuState::Animation, open);
    Anatomy().CmdReturnAllItems(false);
    if (_setup.animationPanel) _setup.animationPanel->SetAnimationPanelActive(open);
}

void UiPresenter::BindInfoMonitor() {
    const Toggle toggle = ToggleOf(MenuKey::InfoMonitor);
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
