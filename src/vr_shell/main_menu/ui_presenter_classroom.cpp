// The keys of the `UiPresenter` for quizzes and for rooms, and what each role in a room may see.

#include "anatomy/presenter/anatomy_presenter.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/localization/localization_manager.h"
#include "vr_input/player/player_handler.h"
#include "vr_shell/main_menu/menu_keys.h"
#include "vr_shell/main_menu/menu_player.h"
#include "vr_shell/main_menu/quiz_menu.h"
#include "vr_shell/main_menu/room_menu.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"

namespace Presenters {
namespace {

using namespace MenuKeys;
using Locator = OsmiraApplicationController;

constexpr Seconds RefusalTime = 3s, StudentListTime = 5s;
constexpr const char* NoSystems = "Please turn on some systems.";

void Refuse(const Toggle& toggle, const std::string& why) {
    MenuPlayer::Tell(why, RefusalTime);
    SetOff(toggle);
}

} // namespace

void UiPresenter::BindQuizzes() {
    Anatomy()
        .ReactiveModel()
        .AntModeEnabled()
        .Subscribe([this](bool antMode) {
            if (_setup.testManager) {
                _setup.testManager->FinishPuzzleTest();
                if (!ApplicationController::NetworkingActive()) Show(_setup.puzzleToggle, !antMode);
            }
            if (_setup.testController && !Locator::IsRoomClient()) Show(_setup.testChooseToggle, !antMode);
        })
        .AddTo(Disposable());

    if (_setup.testController)
        Values(_setup.testChooseToggle).Subscribe([this](bool on) { OnChooseQuizToggled(on); }).AddTo(Disposable());
    Clicks(_setup.cancelTestChoose)
        .Merge(Clicks(_setup.testChooseCancelButton))
        .Subscribe([this] { SetOff(_setup.testChooseToggle); })
        .AddTo(Disposable());
    _reactiveUiModel.MultiChooseTestEnabled()
        .Subscribe([this](bool runs) { Show(_setup.cancelTestChoose, runs && !Locator::IsRoomClient()); })
        .AddTo(Disposable());

    if (_setup.testManager)
        Values(_setup.puzzleToggle).Subscribe([this](bool on) { OnPuzzleToggled(on); }).AddTo(Disposable());
    Clicks(_setup.closePuzzleTestButton).Subscribe([this] { SetOff(_setup.puzzleToggle); }).AddTo(Disposable());
    _reactiveUiModel.PuzzleTestEnabled()
        .Subscribe([this] {
            Release(_setup.hideToggle);
            Release(_setup.highlightToggle);
        })
        .AddTo(Disposable());
}

void UiPresenter::OnChooseQuizToggled(bool on) {
    if (!on)
        _setup.testController->CmdCancelTest();
    else if (Anatomy().ActiveSystems().empty())
        return Refuse(_setup.testChooseToggle, NoSystems);
    else if (!_setup.testController->CmdStartTest())
        return Refuse(_setup.testChooseToggle, "This function is disabled for this system.");

    Release(_setup.searchToggle);
    SetInteractable(_setup.searchToggle, !on);
    SetInteractable(_setup.nonLocationButton, !on);
}

void UiPresenter::OnPuzzleToggled(bool on) {
    if (!on)
        _setup.testManager->FinishPuzzleTest();
    else if (Anatomy().ActiveSystems().empty())
        Refuse(_setup.puzzleToggle, NoSystems);
    else if (!_setup.testManager->StartPuzzleTest())
        SetOff(_setup.puzzleToggle);
}

void UiPresenter::BindMute() {
    const auto player = MenuPlayer::Main();
    const Ref<Node> member = player ? player->GetNode().Parent() : nullptr;
    const Ref<IVoiceChat> voice = member ? member->Get<IVoiceChat>() : nullptr;
    Show(_setup.muteToggle, voice && _setup.networkUiPresenter && _setup.networkUiPresenter->IsInternetRoom());
    if (!voice) return;
    Values(_setup.muteToggle).Subscribe([voice](bool muted) { voice->SetLocalPlayerMuted(muted); }).AddTo(Disposable());
    Follow(_setup.muteToggle, Watch(*member, [voice] { return voice->IsLocalPlayerMuted(); })).AddTo(Disposable());
}

void UiPresenter::BindRoomSwitches() {
    const Ref<IRoomMenu> room = _setup.networkUiPresenter;
    if (!room) return;
    const Object& life = *room.As<Object>();

    Values(_setup.disallowHandMenuToggle)
        .Where(&Locator::IsHost)
        .Subscribe([room](bool locked) { room->CmdSetInteractionEnabled(!locked); })
        .AddTo(Disposable());
    Watch(life, [room] { return room->InteractionEnabled() && room->AvatarEnabled(); })
        .Subscribe([this](bool studentsMay) {
            const bool allowed = studentsMay || !Locator::IsRoomClient();
            if (!allowed) MenuPlayer::DropHeldItems();
            _reactiveUiModel.InteractionEnabled().SetValue(allowed);
        })
        .AddTo(Disposable());
    Follow(_setup.disallowHandMenuToggle, Watch(life, [room] { return !room->InteractionEnabled(); }))
        .AddTo(Disposable());

    Values(_setup.disableStudents)
        .Where(&Locator::IsHost)
        .Subscribe([room](bool hidden) { room->CmdSetAvatarEnabled(!hidden); })
        .AddTo(Disposable());
    Follow(_setup.disableStudents, Watch(life, [room] { return !room->AvatarEnabled(); })).AddTo(Disposable());
}

void UiPresenter::BindStudents() {
    Clicks(_setup.callStudentsButton)
        .Where(&Locator::IsTeacher)
        .Subscribe([this] { Anatomy().CmdCallStudents(); })
        .AddTo(Disposable());

    const Ref<IRoomMenu> room = _setup.networkUiPresenter;
    if (!room) return;
    Clicks(_setup.studentCountInfo)
        .Subscribe([room] {
            const std::string names = fmt::to_string(fmt::join(room->StudentNames(), "\n"));
            MenuPlayer::Tell(Localization::Translate("labelstudentscount") + "\n" + names, StudentListTime);
        })
        .AddTo(Disposable());
    if (Locator::IsHost())
        Watch(
            *room.As<Object>(), [room] { return room->PlayerCount(); }, Phase::LateFrame)
            .Subscribe([this](int players) { OnNetworkPlayersCountChanged(players); })
            .AddTo(Disposable());
}

void UiPresenter::OnNetworkPlayersCountChanged(int value) {
    if (_setup.studentCounter) _setup.studentCounter->SetText(std::to_string(value - 1));
}

void UiPresenter::ApplyRole() {
    if (!ApplicationController::NetworkingActive()) return;
    Show(_setup.dicomToggle, false);
    Show(_setup.puzzleToggle, false);
    if (Locator::IsHost()) return;

    if (_setup.moreToolsToggle) _setup.moreToolsToggle->SetIsOn(true);
    const Key teachersOnly[] = {
        _setup.saveHandlerToggle, _setup.animationPanelToggle, _setup.testChooseToggle, _setup.bodyOrientationToggle,
        _setup.hideToggle,        _setup.highlightToggle,      _setup.searchToggle,     _setup.antmanToggle,
        _setup.sliceToggle,       _setup.maleToggle,           _setup.femaleToggle,     _setup.microAnatomyToggle,
        _setup.moreToolsToggle,   _setup.resetScene,           _setup.sortItems,        _setup.returnAllButton,
        _setup.nonLocationButton, _setup.closeAnimation,       _setup.cancelTestChoose, _setup.testChooseCancelButton};
    for (const Key& key : teachersOnly) Show(key, false);
    if (const auto menu = HandMenuHandler::Instance()) menu->SetStudentPanel();
}

} // namespace Presenters
