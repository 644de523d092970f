// The keys of the `UiPresenter` for quizzes and for rooms, and what each role in a room may see.

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/reactive/frame_streams.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/localization/localization_manager.h"
#include "rooms/sync/voice_chat.h"
#include "vr_input/player/player_handler.h"
#include "vr_shell/main_menu/menu_keys.h"
#include "vr_shell/main_menu/menu_player.h"
#include "vr_shell/main_menu/quiz_menu.h"
#include "vr_shell/main_menu/room_menu.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters {
namespace {

using namespace MenuKeys;
using Locator = OsmiraApplicationController;

constexpr Seconds RefusalTime = 3s, StudentListTime = 5s;
constexpr const char* NoSystems = "Please turn on some systems.";

// Puts the key back off along with the message, so that it does not go on showing a quiz that
// never started.
void Refuse(const Toggle& toggle, const std::string& why) {
    MenuPlayer::Tell(why, RefusalTime);
    SetOff(toggle);
}

} // namespace

void UiPresenter::BindQuizzes() {
    // Ant mode and the puzzle do not run together: a change of ant mode, on or off, finishes the
    // puzzle. The manager is looked up when that happens, not while binding, hence the check
    // inside the callback.
    Anatomy()
        .ReactiveModel()
        .AntModeEnabled()
        .Subscribe([this] {
            if (_setup.testManager) _setup.testManager->FinishPuzzleTest();
        })
        .AddTo(Disposable());

    const Toggle choice = ToggleOf(MenuKey::TestChoose), puzzle = ToggleOf(MenuKey::Puzzle);
    // The handler uses the controller without a check, so this condition is what keeps it from a
    // null one. The puzzle below has the same arrangement with its manager.
    if (_setup.testController)
        Values(choice).Subscribe([this](bool on) { OnChooseQuizToggled(on); }).AddTo(Disposable());
    // The two cancel keys only switch the toggle off. The quiz itself ends through the toggle's
    // subscription, which calls `OnChooseQuizToggled(false)`, so there is a single way out.
    Clicks(KeyOf(MenuKey::CancelTestChoose))
        .Merge(Clicks(KeyOf(MenuKey::TestChooseCancel)))
        .Subscribe([choice] { SetOff(choice); })
        .AddTo(Disposable());
    if (_setup.testManager) Values(puzzle).Subscribe([this](bool on) { OnPuzzleToggled(on); }).AddTo(Disposable());
    Clicks(KeyOf(MenuKey::ClosePuzzleTest)).Subscribe([puzzle] { SetOff(puzzle); }).AddTo(Disposable());

    // However a quiz begins or ends, on this device or from the room.
    const auto follow = [this](MenuState quiz, bool runs) {
        PutAway(quiz);
        SetState(quiz, runs);
        // Its answers would be seen through the cut.
        if (runs && Anatomy().Model()->SliceEnabled) Anatomy().SetSliceEnabled(false);
    };
    // Follows the flag and not the key, so a quiz that was started without the key locks the same
    // tools.
    _reactiveUiModel.MultiChooseTestEnabled()
        .Subscribe([this, follow](bool runs) {
            follow(MenuState::ChoiceQuiz, runs);
            // Needs both a running quiz and a user to whom the key is offered; at the end of the
            // quiz it is hidden for everybody.
            Show(KeyOf(MenuKey::CancelTestChoose), runs && Offered(MenuKey::CancelTestChoose));
        })
        .AddTo(Disposable());
    _reactiveUiModel.PuzzleTestEnabled()
        .Subscribe([follow](bool runs) { follow(MenuState::PuzzleQuiz, runs); })
        .AddTo(Disposable());
}

// Needs a `testController`. The tests run in order: with no active system the user is asked to
// turn some on, and `CmdStartTest` is not called; only when it is called and returns false does
// the second message appear.
void UiPresenter::OnChooseQuizToggled(bool on) {
    const Toggle toggle = ToggleOf(MenuKey::TestChoose);
    if (!on)
        _setup.testController->CmdCancelTest();
    else if (Anatomy().ActiveSystems().empty())
        Refuse(toggle, NoSystems);
    else if (!_setup.testController->CmdStartTest())
        Refuse(toggle, "This function is disabled for this system.");
}

// Needs a `testManager`. Unlike the choice quiz, a puzzle that fails to start only switches its
// key off, without a message.
void UiPresenter::OnPuzzleToggled(bool on) {
    const Toggle toggle = ToggleOf(MenuKey::Puzzle);
    if (!on)
        _setup.testManager->FinishPuzzleTest();
    else if (Anatomy().ActiveSystems().empty())
        Refuse(toggle, NoSystems);
    else if (!_setup.testManager->StartPuzzleTest())
        SetOff(toggle);
}

void UiPresenter::BindMute() {
    const Toggle toggle = ToggleOf(MenuKey::Mute);
    Show(toggle, Wired(MenuNeed::Voice));
    const Ref<IVoiceChat> voice = MenuPlayer::Voice();
    // Without a voice chat the key stays unbound, and nothing below may use `voice`.
    if (!voice) return;
    Values(toggle)
        .Subscribe([voice](bool muted) {
            // The key goes back to muted by itself: nothing can be sent.
            if (!muted && !voice->CanSpeak())
                return MenuPlayer::Tell(Localization::Translate("Rooms_NoMicrophone"), RefusalTime);
            voice->SetLocalPlayerMuted(muted);
        })
        .AddTo(Disposable());
    // The key shows what the voice chat reports, not what was last pressed, so a mute that comes
    // from elsewhere appears on it too.
    Follow(toggle, Watch(*voice.As<Object>(), [voice] { return voice->IsLocalPlayerMuted(); })).AddTo(Disposable());
}

// Only the host's keys send commands; on the other devices they merely display the room's state.
// Both keys are the inverse of the room's flags: `DisallowHandMenu` switched on gives `locked` =
// true and so sends `CmdSetInteractionEnabled(false)`.
void UiPresenter::BindRoomSwitches() {
    const Ref<IRoomMenu> room = _setup.networkUiPresenter;
    if (!room) return;
    const Object& life = *room.As<Object>();

    Values(ToggleOf(MenuKey::DisallowHandMenu))
        .Where(&Locator::IsHost)
        .Subscribe([room](bool locked) { room->CmdSetInteractionEnabled(!locked); })
        .AddTo(Disposable());
    // What the room's switches say. A quiz keeps it off while it runs, and leaves it to them again as it ends.
    const auto followRoom = [this] {
        // Held items are dropped even in the middle of a choice quiz; only the write to
        // `InteractionEnabled` waits. If the teacher locks the students during a quiz, the flag is
        // left alone until the quiz ends.
        const bool allowed = !LockedOut();
        if (!allowed) MenuPlayer::DropHeldItems();
        if (!_reactiveUiModel.MultiChooseTestEnabled().Value()) _reactiveUiModel.InteractionEnabled().SetValue(allowed);
    };
    Watch(life, [room] { return room->InteractionEnabled() && room->AvatarEnabled(); })
        .Subscribe(followRoom)
        .AddTo(Disposable());
    // Catches up with whatever the room switched during the quiz. Without it, such a change would
    // have no effect on `InteractionEnabled` until the next switch.
    _reactiveUiModel.MultiChooseTestEnabled()
        .Where([](bool runs) { return !runs; })
        .Subscribe(followRoom)
        .AddTo(Disposable());
    Follow(ToggleOf(MenuKey::DisallowHandMenu), Watch(life, [room] { return !room->InteractionEnabled(); }))
        .AddTo(Disposable());

    Values(ToggleOf(MenuKey::DisableStudents))
        .Where(&Locator::IsHost)
        .Subscribe([room](bool hidden) { room->CmdSetAvatarEnabled(!hidden); })
        .AddTo(Disposable());
    Follow(ToggleOf(MenuKey::DisableStudents), Watch(life, [room] { return !room->AvatarEnabled(); }))
        .AddTo(Disposable());
}

bool UiPresenter::LockedOut() const {
    const Ref<IRoomMenu> room = _setup.networkUiPresenter;
    // Both switches must be on for a student to be free: interaction allowed but avatars hidden
    // still counts as locked out. Without a room menu, or on a device that is not a room client,
    // the answer is false.
    return room && Locator::IsRoomClient() && !(room->InteractionEnabled() && room->AvatarEnabled());
}

void UiPresenter::BindStudents() {
    // Bound before the check for a room menu, as it goes through the anatomy and does not need
    // one. The role is asked at each click.
    Clicks(KeyOf(MenuKey::CallStudents))
        .Where(&Locator::IsTeacher)
        .Subscribe([this] { Anatomy().CmdCallStudents(); })
        .AddTo(Disposable());

    const Ref<IRoomMenu> room = _setup.networkUiPresenter;
    if (!room) return;
    Clicks(KeyOf(MenuKey::StudentCountInfo))
        .Subscribe([room] {
            // The names are read at the click, so the list is current. Two students give three
            // lines: the translated heading, then one name on each line.
            const auto students = room->StudentNames();
            // An empty list under its heading would look like a fault.
            MenuPlayer::Tell(students.empty() ? Localization::Translate("Label_NoStudents")
                                              : Localization::Translate("labelstudentscount") + "\n" +
                                                    fmt::to_string(fmt::join(students, "\n")),
                             StudentListTime);
        })
        .AddTo(Disposable());
    // Asked once, while binding, whereas the filters in `BindRoomSwitches` ask at each change. The
    // role must therefore be settled before this runs.
    if (Locator::IsHost())
        Watch(
            *room.As<Object>(), [room] { return int(room->StudentCount()); }, Phase::LateFrame)
            .Subscribe([this](int students) { OnNetworkPlayersCountChanged(students); })
            .AddTo(Disposable());
}

void UiPresenter::OnNetworkPlayersCountChanged(int value) {
    // A scene without a counter is allowed; the number is then dropped.
    if (_setup.studentCounter) _setup.studentCounter->SetText(std::to_string(value));
}

} // namespace Presenters
