#pragma once

#include "anatomy/presenter/view_types.h"
#include "engine/reactive/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "tutorials/quiz/quiz_model.h"
#include "tutorials/quiz/quiz_rows.h"
#include "tutorials/quiz/quiz_score.h"
#include "vr_rooms/sync/network_quiz_controller.h"
#include "vr_shell/main_menu/quiz_menu.h"

// clang-format off
namespace Database { struct AnatomyItem; }
namespace Engine::Ui { class RectTransform; class Text; }
namespace Presenters { class AnatomyPresenter; }
namespace Viewer { class WindowDock; }
// clang-format on

namespace Testing {

class TestAnswerButton;
class TestChoose;
class TestQuestion;

/// Runs the timed quiz of choices: each question lights one structure of the model and offers four names. A single
/// user plays alone. In a room the teacher starts it for everyone, and sees the right answers and the students'
/// results instead of the questions. Its own node holds the panels, and is shrunk to nothing while no quiz is shown.
class TestController final : public DisposableBehaviour, public Presenters::IChooseQuiz, public Networking::IRoomQuiz {
public:
    static constexpr int OptionsCount = 4;
    using ResultsMessage = TestScore::ResultsMessage;

    struct Setup {
        Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
        /// In a room's scene.
        Engine::Ref<Networking::NetworkTestController> networkTestController;
        /// On the node above the controller's: at a desk it hangs the panels at the window's side, and in a headset
        /// they are put before the user as a quiz starts.
        Engine::Ref<Viewer::WindowDock> dock;
        /// The panels' outline. In a headset they stand where it hides from the user none of `keepInSight` that
        /// shows, such as the hand menu.
        Engine::Ref<Engine::Ui::RectTransform> frame;
        std::vector<Engine::Ref<Engine::Ui::RectTransform>> keepInSight;
        Engine::Ref<TestQuestion> testQuestion;
        Engine::Ref<Engine::Node> panelTest, panelTestContent, panelScore, panelResults;
        Engine::Ref<TestScore> scoreController;
        Engine::Ref<Engine::Ui::Text> timeText, questionNumberText, studentAnswerLabel, studentInfoText;
        Engine::Ref<Engine::Node> correctSymbol, wrongSymbol;
        /// Sits on the structure that is asked about, or picked from a column.
        Engine::Ref<Engine::Node> markSphere;
        /// Makes an option's key, with its `TestAnswerButton`.
        std::function<TestAnswerButton&(Engine::Node& parent)> answerButtonTemplate;
        /// Makes a row of a column of answers, and a number of a line.
        RowTemplate resultButtonTemplate;
        std::function<Engine::Ui::Text&(Engine::Node& parent)> lineNumberTemplate;
        Engine::Ref<Engine::Node> corectAnswerParent, userAnswerParent, lineNumberParent;
        int numberOfQuestions = 9;
        int timeForAnswer = 20; ///< Seconds.
    };
    explicit TestController(Setup setup);
    ~TestController() override;
    static Engine::Ref<TestController> Instance();

    // The menu's quiz key.
    bool CmdStartTest() override;
    void CmdCancelTest() override;

    // On every member of a room, from its broadcasts; alone, from the commands.
    void StartTest(std::string_view json) override;
    void StartTest(TestModel model);
    void CancelTest() override;

    /// Empty if a click came after the first of its question, and otherwise whether the clicked option was right.
    std::optional<bool> AnswerClicked(int index);
    void SetScorePanelActive(bool active);
    /// On the teacher's device, one student's answers beside the right ones.
    void CreateUserResults(const std::vector<std::int32_t>& answers, const std::string& studentName);
    /// Why the host does not take a student's result now; empty if it does. The teacher's device knows the questions,
    /// so it checks the score against the answers, and that the time is not too short for them.
    std::optional<std::string> FaultOfResult(const ResultsMessage& record) const;

    int NumberOfQuestions() const { return _setup.numberOfQuestions; }
    void SetNumberOfQuestions(int count) { _setup.numberOfQuestions = count; }
    bool TestOngoing() const { return _testOngoing; }
    int CurrentQuestionNumber() const { return _currentQuestionNumber; }
    const std::vector<TestResponse>& UserAnswers() const { return _userAnswers; }
    /// The questions' structures, in order.
    const std::vector<std::int32_t>& CorrectAnswers() const { return _correctAnswers; }
    TestQuestion& QuestionView() const { return *_setup.testQuestion; }

    Engine::Observable<Engine::Ref<TestQuestion>> NewQuestion() const { return _newQuestion; }
    Engine::Observable<ResultsMessage> TestFinishedWithScore() const { return _testFinishedWithScore; }
    /// On a cancel.
    Engine::Observable<> TestFinished() const { return _testFinished; }

    /// Lights the structure, and puts the mark on it.
    void HighlightAnatomyItem(const Database::AnatomyItem* item);
    void UnhighlightAnatomyItem(const Database::AnatomyItem* item);
    void StartQuestionTimer();

private:
    friend class TestChoose;

    void OnCreate() override;
    void OnDestroy() override;
    Presenters::AnatomyPresenter& Anatomy() const { return *_setup.anatomyPresenter; }
    const Database::AnatomyItem* ItemOf(std::int32_t id) const;
    bool InRoom() const;
    void DoNextQuestion();
    /// A question that this device cannot show counts as not answered.
    void SkipQuestion();
    void FinishTest();
    void CreateAnswerButtons();
    void StopQuestion();
    void ShowWatching();
    Engine::Task<> StartWhenLoadedAsync(TestModel model);
    void PlacePanels();
    void FollowMarkedView();

    // The columns of answers.
    TestRow InstantiateResult(const Database::AnatomyItem& item, Engine::Node& parent);
    TestRow NotAnsweredRow(Engine::Node& parent);
    void CreateResultButtons();
    void CreateLineNumbers();
    void ClearResults();
    void ClearUserResults();

    Setup _setup;
    std::unique_ptr<TestChoose> _testChoose;
    Engine::Instant _startTime{};
    int _currentQuestionNumber = 0;
    std::vector<std::int32_t> _correctAnswers;
    std::vector<TestResponse> _userAnswers;
    std::vector<TestRow> _corectResults, _userResults;
    std::vector<Engine::Ref<Engine::Ui::Text>> _lineTexts;
    const Database::AnatomyItem* _lastSelectedItem = nullptr;
    Engine::Ref<Presenters::ItemView> _markedView;
    Engine::SerialDisposable _intervalDisposable, _lockOptions;
    Engine::CompositeDisposable _buttonDisposable;
    Engine::Tween _answerSequence, _scaleTween;
    Engine::CancellationSource _pendingStart;
    Engine::Subject<Engine::Ref<TestQuestion>> _newQuestion;
    Engine::Subject<ResultsMessage> _testFinishedWithScore;
    Engine::Subject<> _testFinished;
    bool _testOngoing = false, _watching = false, _answerWasClicked = false;
};

/// Follows one run of the quiz: it sets up each new question on the view, and lights its structure.
class TestChoose {
public:
    explicit TestChoose(TestController& controller) : _testController(controller) {}
    ~TestChoose() { Dispose(); }
    TestChoose(const TestChoose&) = delete;
    TestChoose& operator=(const TestChoose&) = delete;

    void PrepareTest(TestModel model);
    void Dispose();

private:
    void ListenNextQuestion();
    /// False if this device cannot show it.
    bool CreateQuestion(TestQuestion& view);
    void NewQuestion(TestQuestion& view);
    void Unhighlight();

    TestController& _testController;
    TestModel _testModel;
    Engine::CompositeDisposable _disposable;
    Engine::Ref<TestQuestion> _newTestQuestion;
};

} // namespace Testing
