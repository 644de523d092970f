#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "tutorials/quiz/quiz_round.h"

#include <set>

namespace Testing {

class TestGrabableInteractiveItem;
class TestItemObject;

/// One run of the puzzle: nine structures are marked in the body, each with a target in its place, and the user brings
/// each piece to its target. It counts the right placements, the wrong ones and the seconds. The puzzle's manager owns
/// it; what it starts ends with it or at its finish.
class PuzzleTest final : public Test {
public:
    PuzzleTest(int count, Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter, std::mt19937& random);
    ~PuzzleTest() override;

    /// Starts the clock, and sets the targets and pieces up, one structure every two frames.
    Engine::Task<> StartPuzzleTest(std::vector<Engine::Ref<TestItemObject>> targets,
                                   std::vector<Engine::Ref<TestGrabableInteractiveItem>> pieces);
    /// Right if the piece is the target's; a piece that is already placed is not judged again.
    void ValidateAnswer(TestGrabableInteractiveItem& piece, TestItemObject& target, Presenters::ItemView& view);
    void TestItemGazed(Engine::Ref<TestItemObject> target) { _lastGazedTestItem = std::move(target); }
    /// Stops everything the run started, and puts the structures as they were.
    void FinishPuzzleTest();

    const Engine::ReactiveProperty<int>& CorrectCount() const { return _correctCount; }
    int WrongCount() const { return _wrongCount.Value(); }
    const Engine::ReactiveProperty<float>& TestTime() const { return _testTime; }
    /// At ten minutes.
    Engine::Observable<> TimeUp() const { return _timeUp; }

private:
    void CorrectAnswer(TestGrabableInteractiveItem& piece, TestItemObject& target, Presenters::ItemView& view);
    void WrongAnswer();
    void UnHighlightItem(Presenters::ItemView* view);
    /// The target that the user looks at, or else one that a pointer's ray met in this frame's pointing.
    Engine::Ref<TestItemObject> PointedTarget() const;
    static Engine::Ref<TestItemObject> CastForTarget();

    Engine::ReactiveProperty<int> _correctCount{0}, _wrongCount{0};
    Engine::ReactiveProperty<float> _testTime{0};
    Engine::Subject<> _timeUp;
    Engine::SerialDisposable _testTimeDisposable, _answerTimeDisposable;
    Engine::CompositeDisposable _colidersDisposable, _testDisposable;
    Engine::Ref<TestItemObject> _lastGazedTestItem, _pointedTarget;
    std::set<const TestGrabableInteractiveItem*> _placed;
    std::vector<Engine::Tween> _placements;
    Engine::CancellationSource _setUp;
    bool _finished = false;
};

} // namespace Testing
