#pragma once

#include "engine/scene/node.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "vr_shell/main_menu/quiz_menu.h"

// clang-format off
namespace Engine::Ui { class Text; }
namespace Presenters { class AnatomyPresenter; }
class HandMenuHandler;
// clang-format on

namespace Testing {

class PuzzleTest;
class TestGrabableInteractiveItem;
class TestItemObject;

/// Runs the puzzle for a single user: nine structures are marked in the body, and their pieces wait on a panel to be
/// brought home. It makes the targets and pieces once, and owns the run. The hand menu is put away meanwhile; the
/// panel's close key, the key L and the ninth placement end it through the menu's puzzle key.
class TestManager final : public DisposableBehaviour, public Presenters::IPuzzleQuiz {
public:
    static constexpr int QUESTION_COUNT = 9;
    struct Setup {
        Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
        Engine::Ref<::HandMenuHandler> handMenuHandler;
        /// Holds the targets and the pieces whenever no run has them.
        Engine::Ref<Engine::Node> contentPanel;
        /// A wrapper in its cell of the panel, whose child is the piece.
        std::function<TestGrabableInteractiveItem&(Engine::Node& contentPanel, int cell)> testObjectTemplate;
        std::function<TestItemObject&(Engine::Node& contentPanel)> testColiderTemplate;
        Engine::Ref<Engine::Node> testPanel;
        Engine::Ref<Engine::Ui::Text> timeText, testQuestionText;
    };
    explicit TestManager(Setup setup);
    ~TestManager() override;
    static Engine::Ref<TestManager> Instance();

    bool StartPuzzleTest() override;
    void FinishPuzzleTest() override;
    /// The run, or null.
    PuzzleTest* Run() const { return _testPuzzle.get(); }
    const std::vector<Engine::Ref<TestItemObject>>& Targets() const { return _originalPositionColiders; }
    const std::vector<Engine::Ref<TestGrabableInteractiveItem>>& Pieces() const { return _puzzleItemPieces; }

    /// "Time", and the minutes and seconds below.
    static std::string TimeText(float seconds);

private:
    void OnCreate() override;
    void OnFrame() override;
    void GenerateObjects();
    /// Through the menu's key, so that it shows the end too.
    static void SwitchOff();
    void ShowSummary(float seconds, int wrong);

    Setup _setup;
    std::vector<Engine::Ref<TestItemObject>> _originalPositionColiders;
    std::vector<Engine::Ref<TestGrabableInteractiveItem>> _puzzleItemPieces;
    std::unique_ptr<PuzzleTest> _testPuzzle;
    Engine::CompositeDisposable _runDisposable;
    bool _menuEnabled = true;
};

} // namespace Testing
