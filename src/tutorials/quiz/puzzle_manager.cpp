/*
 * Starts a puzzle run, shows its time and count, and clears it away again. `StartPuzzleTest` puts
 * the hand menu away, lends the targets and pieces to a new `PuzzleTest` and subscribes to its
 * figures. The key L, the last placement and the time limit all go to `SwitchOff`, which turns off
 * the menu's toggle or else calls `FinishPuzzleTest` itself. Finishing takes the targets and
 * pieces back for the next run, so the run must be over before they are lent again.
 */
#include "tutorials/quiz/puzzle_manager.h"

#include "anatomy/presentation/info_buble_handler.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/core/log.h"
#include "engine/devices/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"
#include "tutorials/quiz/puzzle_layers.h"
#include "tutorials/quiz/puzzle_piece.h"
#include "tutorials/quiz/puzzle_round.h"
#include "tutorials/quiz/puzzle_target.h"
#include "tutorials/quiz/ui_flags.h"
#include "vr_shell/main_menu/menu_keys.h"
#include "vr_shell/main_menu/menu_player.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

constexpr Seconds SummaryTime = 10s;

// Null while there is no menu, which callers must check.
Ref<Views::UI::InteractiveMenuToggle> PuzzleToggle() {
    const auto menu = Presenters::UiPresenter::Instance();
    return menu ? menu->PuzzleToggle() : nullptr;
}

} // namespace

TestManager::TestManager(Setup setup) : _setup(std::move(setup)) {}

// Defined here, where `PuzzleTest` is a complete type; the header only declares it, and the
// `unique_ptr` needs the whole type to delete it.
TestManager::~TestManager() = default;

Ref<TestManager> TestManager::Instance() {
    // Finds the manager even while its node is inactive.
    return Find<TestManager>(Inactive::Include);
}

void TestManager::OnCreate() {
    // A target hears only pieces, not the thousands of colliders of the body.
    Physics& physics = Service<Physics>();
    // Goes through all 32 layers, the targets' own included, so targets do not meet each other
    // either. The held layer stays on, so that a piece still in the hand can enter a target.
    for (int layer = 0; layer < 32; ++layer)
        if (Layer(layer) != PieceLayer && Layer(layer) != HeldPieceLayer)
            physics.SetLayersMeet(TargetLayer, Layer(layer), false);
    if (_setup.testPanel) _setup.testPanel->SetActive(false);
}

void TestManager::OnFrame() {
    if (_testPuzzle && Service<Input>().Key(KeyCode::L).down) SwitchOff();
}

// 65.5 seconds give 1 minute and a rest of 5.5, shown as 01:05.5; a rest of 10 or more gets no
// extra zero.
std::string TestManager::TimeText(float seconds) {
    const int minutes = int(seconds / 60);
    const float rest = std::fmod(seconds, 60.f);
    return fmt::format("{}\n0{}:{}{}", Localization::Translate("Quiz_Time"), minutes, rest < 10 ? "0" : "", rest);
}

// Runs once, at the first start. A piece is hidden through its wrapper, a target through its own
// node.
void TestManager::GenerateObjects() {
    for (int cell = 0; cell < QUESTION_COUNT; ++cell) {
        TestItemObject& target = _setup.testColiderTemplate(*_setup.contentPanel);
        target.GetNode().SetActive(false);
        _originalPositionColiders.push_back(target);
        TestGrabableInteractiveItem& piece = _setup.testObjectTemplate(*_setup.contentPanel, cell);
        if (const auto wrapper = piece.SceneObjectWrapper()) wrapper->SetActive(false);
        _puzzleItemPieces.push_back(piece);
    }
}

bool TestManager::StartPuzzleTest() {
    // A run that is already going counts as started and is left alone.
    if (_testPuzzle) return true;
    auto run = std::make_unique<PuzzleTest>(QUESTION_COUNT, _setup.anatomyPresenter, World::Current().Random());
    // The run is kept only if it could be generated, so a failure leaves the panel, the flags and
    // the hand menu untouched.
    if (!run->Generated) {
        Log::Warning("Unable to generate test Choose- no active systems");
        return false;
    }
    _testPuzzle = std::move(run);
    _setup.testPanel->SetActive(true);
    SetUiFlag(&VR::Models::ReactiveUiModel::SearchWindowEnabled, false);
    SetUiFlag(&VR::Models::ReactiveUiModel::PuzzleTestEnabled, true);
    _setup.anatomyPresenter->ReturnAllItems(true);
    if (const auto& menu = _setup.handMenuHandler) {
        menu->HideMenu();
        // Must be read before the menu is disabled, or finishing would restore the disabled state.
        _menuEnabled = menu->MenuEnabled();
        menu->SetMenuEnabled(false);
    }
    if (_originalPositionColiders.empty()) GenerateObjects();
    _testPuzzle->StartPuzzleTest(_originalPositionColiders, _puzzleItemPieces);

    // The run's subscriptions all go into `_runDisposable`, so that finishing can end them
    // together.
    _testPuzzle->TestTime()
        .Subscribe([this](float seconds) {
            if (_setup.timeText) _setup.timeText->SetText(TimeText(seconds));
        })
        .AddTo(_runDisposable);
    _testPuzzle->CorrectCount()
        .Subscribe([this](int placed) {
            if (_setup.testQuestionText) _setup.testQuestionText->SetText(fmt::format("{}/{}", placed, QUESTION_COUNT));
            if (placed == QUESTION_COUNT) SwitchOff();
        })
        .AddTo(_runDisposable);
    // Ten minutes end it as the last placement does, with the figures as they stand.
    _testPuzzle->TimeUp().Subscribe(&TestManager::SwitchOff).AddTo(_runDisposable);
    return true;
}

void TestManager::SwitchOff() {
    // Without a menu, or with its toggle already off, there is nothing to switch, and the run is
    // finished directly.
    if (const auto toggle = PuzzleToggle(); toggle && toggle->IsOn())
        Presenters::MenuKeys::SetOff(toggle);
    else if (const auto manager = Instance())
        manager->FinishPuzzleTest();
}

void TestManager::ShowSummary(float seconds, int wrong) {
    const auto bubble = InfoBubleHandler::Instance();
    // Without a bubble there is no summary, but the run still ends.
    if (!bubble) return;
    using Localization::Translate;
    const std::string text =
        fmt::format("{}\n\n{} {}\n{} {}\n\n{}", Translate("textchoosetest1"), Translate("textchoosetest2"), seconds,
                    Translate("textchoosetest3"), wrong, Translate("textchoosetest4"));
    bubble->DisplayInfoBuble(
        text,
        [bubble] {
            bubble->HideInfoBubble();
            // The bubble's action turns the puzzle's toggle on again.
            if (const auto toggle = PuzzleToggle()) toggle->SetIsOn(true);
        },
        {}, SummaryTime, true);
}

void TestManager::FinishPuzzleTest() {
    // Makes a second call harmless, whichever way the run ended.
    if (!_testPuzzle) return;
    Presenters::MenuPlayer::DropHeldItems();
    // Reads the figures while the run still exists; it is destroyed further down.
    ShowSummary(_testPuzzle->TestTime().Value(), _testPuzzle->WrongCount());
    // Cleared before the run finishes, so that changes made while finishing reach neither the
    // texts nor `SwitchOff`.
    _runDisposable.Clear();
    _testPuzzle->FinishPuzzleTest();
    _setup.testPanel->SetActive(false);
    // The targets stand in the body, whose parts a change of database destroys.
    for (const auto& target : _originalPositionColiders) {
        if (!target) continue;
        target->GetNode().SetParent(_setup.contentPanel, Keep::WorldPose);
        target->GetNode().SetActive(false);
    }
    for (const auto& piece : _puzzleItemPieces) {
        if (!piece) continue;
        // A piece thrown just before the end would otherwise still start its way home after the
        // run.
        piece->StopSnapTimer();
        // The parent is known only once `SetupItem` has run on the piece.
        if (piece->OriginalParent()) piece->GetNode().SetParent(piece->OriginalParent());
        if (const auto wrapper = piece->SceneObjectWrapper()) wrapper->SetActive(false);
    }
    _testPuzzle.reset();
    if (const auto& menu = _setup.handMenuHandler) {
        // Gives back the state saved at the start, so a menu that was disabled before stays
        // disabled.
        menu->SetMenuEnabled(_menuEnabled);
        menu->ToggleHandMenu(true);
    }
    SetUiFlag(&VR::Models::ReactiveUiModel::PuzzleTestEnabled, false);
}

} // namespace Testing
