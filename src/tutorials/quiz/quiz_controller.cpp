/*
 * Runs the multiple-choice quiz, alone or in a room. CmdStartTest draws the questions and starts
 * them here or sends them to the room as JSON, which StartTest checks before use. DoNextQuestion
 * publishes each question to TestChoose, which fills the buttons, marks the structure and starts
 * the clock; a click, the end of the time or a skip then records one answer and leads back to
 * DoNextQuestion. After the last question FinishTest publishes the score and builds the columns of
 * results. A room's host answers nothing and only watches, and CancelTest undoes what a start
 * changed.
 */
#include "tutorials/quiz/quiz_controller.h"

#include "anatomy/container/interactive_system_container.h"
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presentation/viewer.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/net/behaviour.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tasks/waits.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/application/room_route.h"
#include "foundation/audio/audio_handler.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/services/player_identity.h"
#include "tutorials/quiz/quiz_answer_button.h"
#include "tutorials/quiz/quiz_pool.h"
#include "tutorials/quiz/quiz_question.h"
#include "tutorials/quiz/ui_flags.h"
#include "vr_input/player/player_handler.h"
#include "vr_ui/widgets/buttons/interactive_button_auto_scroll.h"

#include <array>
#include <cmath>

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

using Locator = OsmiraApplicationController;

constexpr float SpinVelocity = -0.5f;
/// The symbol after an answer grows, stays and shrinks before the next question.
constexpr Seconds SymbolIn = 0.2s, SymbolStay = 1s, SymbolOut = 0.2s, AnswerShow = SymbolIn + SymbolStay + SymbolOut;
/// What a sum of answer shows may fall short by in the steps of a clock.
constexpr Seconds TimeSlack = 0.1s;
constexpr Seconds ModelWait = 15s;
/// From the eyes, in their own space, at arm's length: to the right, away from the menu on the left wrist; or to the
/// left, where the right would hide something.
constexpr std::array PanelOffsets{Vec3{0.4f, 0.25f, 0.9f}, Vec3{-0.4f, 0.25f, 0.9f}};

/// The time left for a question, such as "20 sec", in the present language.
std::string SecondsLeft(int seconds) {
    return Localization::Translate("Quiz_Seconds", {std::to_string(seconds)});
}

} // namespace

TestController::TestController(Setup setup) : _setup(std::move(setup)) {}

TestController::~TestController() = default;

// Searches the scene on each call, inactive nodes included. Callers must expect null when there is
// no quiz in it.
Ref<TestController> TestController::Instance() {
    return Find<TestController>(Inactive::Include);
}

void TestController::OnCreate() {
    // Hidden by its scale, not by being switched off; StartTest brings it back to 1.
    GetNode().SetLocalScale(Vec3(0));
    if (_setup.studentInfoText) {
        _setup.studentInfoText->GetNode().SetActive(InRoom());
        _setup.studentInfoText->SetText(
            Localization::Translate(Locator::IsTeacher() && InRoom() ? "testwaitteacher" : "testwait"));
    }
    for (const auto& symbol : {_setup.correctSymbol, _setup.wrongSymbol})
        if (symbol) symbol->SetActive(false);
    if (_setup.markSphere) _setup.markSphere->SetActive(false);
    EveryFrame(Phase::LateFrame).Subscribe([this] { FollowMarkedView(); }).AddTo(Disposable());
}

void TestController::OnDestroy() {
    // Stops the clock and the answer's show first, since both would go on to use the buttons
    // destroyed below.
    StopQuestion();
    for (const auto& button : QuestionView().AnswerButtons)
        if (button) button->ToggleScroll().OuterNode().Destroy();
    QuestionView().AnswerButtons.clear();
    _testChoose.reset();
}

bool TestController::InRoom() const {
    // The qualifier is needed: without it the method would call itself for ever.
    return ::InRoom();
}

const Database::AnatomyItem* TestController::ItemOf(std::int32_t id) const {
    // Only the active database is searched, so an id that belongs to another one gives null, just
    // like an unknown id.
    const auto& items = Anatomy().GetItemsForDatabaseType(Anatomy().ActiveDatabaseType());
    const auto found = items.find(id);
    return found == items.end() ? nullptr : &found->second;
}

// Starting and ending.

bool TestController::CmdStartTest() {
    std::vector<std::int32_t> pool = QuizPool(Anatomy());
    // The pool must be larger than the quiz, not just as large: for 10 questions, 10 structures
    // are refused and 11 are enough.
    if (int(pool.size()) <= _setup.numberOfQuestions) {
        Log::Warning("Not enought items for start test");
        return false;
    }
    Anatomy().CmdReturnAllItems(true);
    TestModel model = GenerateTest(pool, _setup.numberOfQuestions, _setup.timeForAnswer, World::Current().Random());
    // In a room the questions are drawn once, here, and sent as text, so that the members get the
    // same quiz. Alone, the model goes straight to StartTest.
    if (InRoom() && _setup.networkTestController)
        _setup.networkTestController->CmdStartTest(model.ToJson());
    else
        StartTest(std::move(model));
    return true;
}

void TestController::CmdCancelTest() {
    if (InRoom() && _setup.networkTestController)
        _setup.networkTestController->CmdCancelTest();
    else
        CancelTest();
}

void TestController::StartTest(std::string_view json) {
    try {
        TestModel model = TestModel::FromJson(json);
        const auto known = [this](std::int32_t id) { return ItemOf(id) != nullptr; };
        // Checked before anything on this device changes. Ids are looked up in the database that
        // is active here, so a quiz about structures it does not have is refused as a whole and
        // only logged.
        if (const auto fault = FaultOf(model, OptionsCount, known)) throw std::invalid_argument(*fault);
        if (Anatomy().ModelLoaded())
            StartTest(std::move(model));
        else
            StartWhenLoadedAsync(std::move(model));
    } catch (const std::invalid_argument& error) {
        Log::Warning("A quiz from the room was not started: {}", error.what());
    }
}

Task<> TestController::StartWhenLoadedAsync(TestModel model) {
    // A member whose body is still loading would find none of the structures.
    _pendingStart = CancellationSource();
    // Two things can end the wait early: this limit, and CancelTest, which cancels the same source
    // so that a quiz called off meanwhile does not start once the body has loaded.
    _pendingStart.CancelAfter(ModelWait);
    try {
        co_await WaitUntil([this] { return Anatomy().ModelLoaded(); }, _pendingStart.Token());
    } catch (const OperationCancelled&) {
        if (!Anatomy().ModelLoaded()) Log::Warning("The quiz was not started: the body did not load in time");
        co_return;
    }
    StartTest(std::move(model));
}

void TestController::StartTest(TestModel model) {
    // A quiz that is being taken or watched is undone first, so that its clock, rows and marks do
    // not run on into the new one.
    if (_testOngoing || _watching) CancelTest();
    GetNode().SetLocalScale(Vec3(1));
    Anatomy().ReturnMovedItems();
    Systems::InteractiveSystemContainer& container = Anatomy().InteractiveAnatomyContainer();
    // The container's pose is the quiz's, not the room's, meanwhile.
    if (const auto shared = container.NetworkSystemContainer()) shared->SetEnabled(false);
    SetUiFlag(&VR::Models::ReactiveUiModel::MultiChooseTestEnabled, true);
    SetUiFlag(&VR::Models::ReactiveUiModel::InteractionEnabled, false);

    if (_setup.scoreController) _setup.scoreController->Initialize();
    // The ids of the right structures, in the order of the questions. The results and the checks
    // of the students' records match answers to them by position.
    _correctAnswers.insert(_correctAnswers.end(), model.Questions.begin(), model.Questions.end());

    // The host gets the columns of right answers and no questions: no TestChoose is made, and
    // _testOngoing stays off, so that clicks and DoNextQuestion have no effect.
    if (InRoom() && Locator::IsHost()) {
        ShowWatching();
        PlacePanels();
        return;
    }
    _setup.panelResults->SetActive(false);
    container.SetSpinVelocity(SpinVelocity);
    _testChoose = std::make_unique<TestChoose>(*this);
    // Has to come before DoNextQuestion: this is where the run subscribes to new questions, and
    // the first one would otherwise be published to nobody.
    _testChoose->PrepareTest(std::move(model));
    _currentQuestionNumber = 0;
    _startTime = Time::Now();
    _setup.panelTest->SetActive(true);
    _setup.panelScore->SetActive(false);
    CreateAnswerButtons();
    // Set before the first question, since DoNextQuestion returns at once without it. The buttons
    // must exist by then too, as the question's texts go into them.
    _testOngoing = true;
    DoNextQuestion();
    PlacePanels();
}

void TestController::PlacePanels() {
    // Panels that are already docked stay where they are. The others are hung under the player,
    // and if there is a frame to measure, they are placed by the camera at one of the two offsets.
    if (!_setup.dock || _setup.dock->Dock()) return;
    const auto camera = Viewer::PlayerCamera();
    const auto player = ApplicationController::Instance()->MainPlayer();
    if (!camera || !player) return;
    Node& root = _setup.dock->GetNode();
    root.SetParent(player->GetNode());
    if (!_setup.frame) return;
    // Filled as it will show: its layout would otherwise come at the end of the frame, from what it held before.
    _setup.frame->UpdateLayout();
    Viewer::PlaceClearOf(root, *camera, PanelOffsets, *_setup.frame, _setup.keepInSight);
}

void TestController::ShowWatching() {
    _watching = true;
    _setup.questionNumberText->GetNode().SetActive(false);
    if (_setup.timeText) _setup.timeText->GetNode().SetActive(false);
    _setup.panelTest->SetActive(false);
    _setup.panelScore->SetActive(true);
    _setup.panelResults->SetActive(true);
    // No student's answers are open yet, and none are the teacher's own.
    if (_setup.studentAnswerLabel) _setup.studentAnswerLabel->SetText(Localization::Translate("Quiz_Answers"));
    CreateLineNumbers();
    for (const std::int32_t id : _correctAnswers)
        if (const auto* item = ItemOf(id))
            _corectResults.push_back(InstantiateResult(*item, *_setup.corectAnswerParent));
}

void TestController::CancelTest() {
    Systems::InteractiveSystemContainer& container = Anatomy().InteractiveAnatomyContainer();
    // Only a room's copy of the body follows the room: alone, the pose it would follow is none, and the body would drop
    // to the floor.
    if (const auto shared = container.NetworkSystemContainer().As<Net::Behaviour>(); shared && shared->GetIdentity())
        shared->SetEnabled(true);
    // Before the quiz's own switch goes off: in a room the main menu then sets it as the room's switches say now,
    // where the teacher may have taken it from the students.
    SetUiFlag(&VR::Models::ReactiveUiModel::InteractionEnabled, true);
    SetUiFlag(&VR::Models::ReactiveUiModel::MultiChooseTestEnabled, false);

    // A late tick or the end of the last answer's show would otherwise go on into the next quiz.
    _pendingStart.Cancel();
    // Comes before the reset of the question and the clearing of the lists, because a tick or the
    // end of an answer's show would write to both.
    StopQuestion();
    // Tells TestChoose to take its mark off the structure and drop its subscriptions. It reads the
    // question's AnswerItem for that, so the event goes out before ResetQuestion.
    _testFinished.OnNext();
    QuestionView().ResetQuestion();
    Anatomy().ReturnMovedItems();
    container.StopSpinning();

    // A tween from SetScorePanelActive may still be growing the panel to 1, and would undo the
    // zero scale set next.
    _scaleTween.Kill();
    GetNode().SetLocalScale(Vec3(0));
    _setup.panelTest->SetActive(false);
    ClearResults();
    _setup.panelResults->SetActive(false);
    _setup.panelScore->SetActive(false);
    container.ResetContainer();
    if (Anatomy().LocationsEnabled() && InRoom() && Locator::IsHost())
        Anatomy().CmdSetLocation(Database::LocationType::None);
    _testOngoing = _watching = false;
    // Last, after the run has been told of the end and has let go of its subscriptions to this
    // controller.
    _testChoose.reset();
}

// The questions.

void TestController::CreateAnswerButtons() {
    TestQuestion& question = QuestionView();
    // Made once and kept from quiz to quiz; OnDestroy removes them. Each button's index is its
    // slot, which comes back in AnswerClicked.
    if (!question.AnswerButtons.empty()) return;
    for (int index = 0; index < OptionsCount; ++index) {
        TestAnswerButton& button = _setup.answerButtonTemplate(*_setup.panelTestContent);
        button.Index = index;
        question.AnswerButtons.push_back(button);
    }
}

void TestController::DoNextQuestion() {
    if (!_testOngoing) return;
    // The number counts the questions already asked. With 10 questions, the first ten calls ask
    // numbers 1 to 10 and the eleventh finishes the quiz.
    if (_currentQuestionNumber >= _setup.numberOfQuestions) {
        FinishTest();
        return;
    }
    for (const auto& button : QuestionView().AnswerButtons)
        if (button) button->TurnOffToggle();
    ++_currentQuestionNumber;
    _setup.questionNumberText->GetNode().SetActive(true);
    if (_setup.timeText) _setup.timeText->GetNode().SetActive(true);
    _setup.questionNumberText->SetText(fmt::format("{} / {}", _currentQuestionNumber, _setup.numberOfQuestions));
    if (_setup.timeText) _setup.timeText->SetText(SecondsLeft(_setup.timeForAnswer));
    _answerWasClicked = false;
    // Published last, when the number and the flag are already set: a question that cannot be
    // shown is skipped from inside this call, which enters DoNextQuestion again before the outer
    // one returns.
    _newQuestion.OnNext(QuestionView());
}

void TestController::SkipQuestion() {
    // A skipped question still gets an entry, so that the place of an answer in the list remains
    // the number of its question.
    _userAnswers.push_back({NotAnswered, false});
    DoNextQuestion();
}

void TestController::StartQuestionTimer() {
    // Shared, because the handler must count down one number from tick to tick. From 20 it shows
    // 19 after the first second, and the twentieth tick brings 0 and ends the question.
    auto remaining = std::make_shared<int>(_setup.timeForAnswer);
    _intervalDisposable = Interval(1s).Subscribe([this, remaining](int) {
        --*remaining;
        if (_setup.timeText) _setup.timeText->SetText(SecondsLeft(*remaining));
        if (*remaining > 0) return;
        // Cleared before DoNextQuestion, not after: the next question puts its own timer into the
        // same holder, and a later clear would stop that one.
        _intervalDisposable.Clear();
        _userAnswers.push_back({NotAnswered, false});
        DoNextQuestion();
    });
}

std::optional<bool> TestController::AnswerClicked(int index) {
    // Clicks that do not count give no value: outside a running quiz, after the first answer, or
    // on a slot that this question does not use.
    if (!_testOngoing || _answerWasClicked || index < 0 || index >= QuestionView().OptionCount) return std::nullopt;
    _answerWasClicked = true;
    const bool right = QuestionView().AnswerClicked(index);
    _userAnswers.push_back({QuestionView().GetItem(index), right});
    // Stops the clock as soon as the answer is recorded; a tick to zero during the show would add
    // a second entry for the same question.
    _intervalDisposable.Clear();
    // The lock waits for a frame, since the clicked button sets its result colour only after this
    // method has returned. Until then _answerWasClicked turns further clicks away. CreateQuestion
    // unlocks the buttons again.
    _lockOptions = EveryFrame().Take(1).Subscribe([this] {
        for (const auto& button : QuestionView().AnswerButtons)
            if (button) button->SetInteractable(false);
    });
    Utils::AudioHandler::PlaySpatialSound(right ? Utils::AudioFiles::Correct : Utils::AudioFiles::Error,
                                          GetNode().Position());

    Node& symbol = *(right ? _setup.correctSymbol : _setup.wrongSymbol);
    symbol.SetActive(true).SetLocalScale(Vec3(0));
    // The three steps take 0.2 + 1 + 0.2 = 1.4 s, and only their end leads to the next question.
    // FaultOfResult relies on this when it judges a student's time, so the two must change
    // together.
    _answerSequence = Sequence(*this)
                          .Append(TweenScale(symbol, 1, SymbolIn))
                          .Append(TweenScale(symbol, 1.1f, SymbolStay))
                          .Append(TweenScale(symbol, 0, SymbolOut))
                          .OnComplete([this, symbol = Ref(symbol)] {
                              if (symbol) symbol->SetActive(false);
                              DoNextQuestion();
                          });
    return right;
}

void TestController::StopQuestion() {
    _intervalDisposable.Clear();
    _lockOptions.Clear();
    _answerSequence.Kill();
    // The sequence hides its symbol only on completion, so one that is cut short needs it done
    // here.
    for (const auto& symbol : {_setup.correctSymbol, _setup.wrongSymbol})
        if (symbol) symbol->SetActive(false);
}

void TestController::FinishTest() {
    QuestionView().Evaluate();
    // One entry for each question, filled beforehand with NotAnswered, so that the list has its
    // full length even if fewer answers were recorded. FaultOfResult refuses a record of any other
    // length.
    std::vector<std::int32_t> answers(std::size_t(_setup.numberOfQuestions), NotAnswered);
    for (std::size_t index = 0; index < answers.size() && index < _userAnswers.size(); ++index)
        answers[index] = _userAnswers[index].ItemId;
    // The time includes the show of the last answer, since this method runs after it. TestChoose
    // listens to the same event, and takes the last mark off.
    _testFinishedWithScore.OnNext({.Name = OsmiraUser::PlayerIdentity::Instance().Name(),
                                   .Score = QuestionView().Score,
                                   .Time = float((Time::Now() - _startTime).count()),
                                   .Answers = std::move(answers)});
    // Rows that are already there are kept and not built a second time.
    if (_userResults.empty()) CreateResultButtons();
    _setup.panelResults->SetActive(true);
    _testOngoing = false;
}

void TestController::SetScorePanelActive(bool active) {
    // Grows the whole panel back from whatever scale it has. The tween is kept so that CancelTest
    // can stop it.
    _scaleTween = TweenScale(GetNode(), 1, 0.5s);
    _setup.panelScore->SetActive(active);
    _setup.panelTest->SetActive(!active);
    // The question's progress and clock.
    _setup.questionNumberText->GetNode().SetActive(!active);
    if (_setup.timeText) _setup.timeText->GetNode().SetActive(!active);
}

// Marking a structure.

void TestController::HighlightAnatomyItem(const Database::AnatomyItem* item) {
    if (!item) return;
    const Ref<Presenters::ItemView> view = Anatomy().GetItemView(*item);
    // A structure without a view here leaves everything as it was, an earlier mark included.
    if (!view) return;
    // A part of a detailed structure is drawn only with the children of its whole turned on;
    // UnhighlightAnatomyItem turns them off again.
    if (const auto* parent = item->Parent; parent && parent->ItemType == Database::ItemType::DetailPart)
        if (const auto whole = Anatomy().GetItemView(*parent)) whole->SetChildrenEnabled(true);
    // In a room the body is everyone's: the structure is drawn at its level here alone, and the room's level comes back
    // when it is no longer marked.
    if (InRoom())
        Anatomy().ShowStructureLevel(item->SystemType, item->StructureLevel);
    else
        Anatomy().UpdateStructureLevel(item->SystemType, item->StructureLevel);
    view->SetHighlighted(true);
    _markedView = view;
    if (_setup.markSphere) _setup.markSphere->SetActive(true);
    // Placed at once, so that the sphere does not show for a moment where the last structure was.
    FollowMarkedView();
}

void TestController::UnhighlightAnatomyItem(const Database::AnatomyItem* item) {
    if (!item) return;
    if (const Ref<Presenters::ItemView> view = Anatomy().GetItemView(*item)) {
        if (const auto* parent = item->Parent; parent && parent->ItemType == Database::ItemType::DetailPart)
            if (const auto whole = Anatomy().GetItemView(*parent)) whole->SetChildrenEnabled(false);
        view->SetHighlighted(false);
    }
    // Done even when the view is gone, so that the room's own level always comes back. Alone, the
    // level that was set for the mark stays.
    if (InRoom()) Anatomy().ShowStructureLevel(item->SystemType, std::nullopt);
    _markedView = nullptr;
    if (_setup.markSphere) _setup.markSphere->SetActive(false);
}

void TestController::FollowMarkedView() {
    // The sphere follows rather than hangs under the structure, which a change of database may destroy.
    if (!_setup.markSphere) return;
    if (!_markedView) {
        if (_setup.markSphere->IsActiveSelf()) _setup.markSphere->SetActive(false);
        return;
    }
    // The middle of what is drawn, which need not be the node's own position.
    _setup.markSphere->SetPosition(_markedView->MeshRenderer().WorldBounds().Center());
}

// The columns of answers.

TestRow TestController::InstantiateResult(const Database::AnatomyItem& item, Node& parent) {
    TestRow row = _setup.resultButtonTemplate(parent);
    const Ref<Presenters::ItemView> view = Anatomy().GetItemView(item);
    // The view's own name if the structure has a view here, or else the translation of its string
    // id.
    row.button->Text()->SetText(view ? view->Name() : Localization::Translate(item.StringId));
    // The handler keeps the item's address, so the item must outlive the row; the callers pass
    // items straight from the database.
    row.button->OnClickAsObservable()
        .Subscribe([this, item = &item] {
            // One structure is marked at a time across both columns. They are compared by id, so a
            // click on the same structure in the other column changes nothing.
            if (_lastSelectedItem && _lastSelectedItem->Id == item->Id) return;
            UnhighlightAnatomyItem(_lastSelectedItem);
            HighlightAnatomyItem(item);
            _lastSelectedItem = item;
        })
        .AddTo(_buttonDisposable);
    return row;
}

TestRow TestController::NotAnsweredRow(Node& parent) {
    TestRow row = _setup.resultButtonTemplate(parent);
    // Gets no click handler, as there is no structure to mark.
    row.button->Text()->SetText(Localization::Translate("labeldidnotanswer"));
    return row;
}

void TestController::CreateLineNumbers() {
    for (int line = 1; line <= _setup.numberOfQuestions; ++line) {
        Ui::Text& text = _setup.lineNumberTemplate(*_setup.lineNumberParent);
        text.SetText(fmt::format("{}.", line));
        _lineTexts.push_back(text);
    }
}

void TestController::CreateResultButtons() {
    _setup.panelResults->SetActive(true);
    if (InRoom() && !Locator::IsHost() && _setup.studentAnswerLabel)
        _setup.studentAnswerLabel->SetText(Localization::Translate("Quiz_Answers"));
    CreateLineNumbers();
    for (const std::int32_t id : _correctAnswers)
        if (const auto* item = ItemOf(id))
            _corectResults.push_back(InstantiateResult(*item, *_setup.corectAnswerParent));
    for (const TestResponse& answer : _userAnswers) {
        const auto* item = answer.ItemId == NotAnswered ? nullptr : ItemOf(answer.ItemId);
        // An unanswered question, or an item that is not found here, still takes a row, so that
        // the column stays in line with the numbers.
        if (!item) {
            _userResults.push_back(NotAnsweredRow(*_setup.userAnswerParent));
            continue;
        }
        TestRow row = InstantiateResult(*item, *_setup.userAnswerParent);
        // The verdict was recorded at the click. CreateUserResults gets only ids from the room and
        // has to compare them itself.
        row.button->SetResultColor(answer.Correct);
        _userResults.push_back(row);
    }
}

void TestController::CreateUserResults(const std::vector<std::int32_t>& answers, const std::string& studentName) {
    // Shows one student at a time: the rows of the one before go first.
    ClearUserResults();
    if (_setup.studentAnswerLabel)
        _setup.studentAnswerLabel->SetText(Localization::Translate("Quiz_StudentAnswers", {studentName}));
    for (std::size_t index = 0; index < answers.size(); ++index) {
        const auto* item = answers[index] == NotAnswered ? nullptr : ItemOf(answers[index]);
        if (!item) {
            _userResults.push_back(NotAnsweredRow(*_setup.userAnswerParent));
            continue;
        }
        TestRow row = InstantiateResult(*item, *_setup.userAnswerParent);
        // Compared by position. For right ids 12, 30, 7 and answers 12, 7, 30 only the first row
        // is right, though all three ids occur in the quiz.
        const bool right = index < _correctAnswers.size() && answers[index] == _correctAnswers[index];
        row.button->SetResultColor(right);
        _userResults.push_back(row);
    }
}

// No value means that the record is sound; otherwise the text says what is wrong with it. The
// checks build on each other: equal lengths make the index below valid for both lists.
std::optional<std::string> TestController::FaultOfResult(const ResultsMessage& record) const {
    if (!_watching) return "no quiz runs";
    if (!record.Answers) return "it has no answers";
    if (record.Answers->size() != _correctAnswers.size())
        return fmt::format("it has {} answers for {} questions", record.Answers->size(), _correctAnswers.size());
    int right = 0, answered = 0;
    for (std::size_t index = 0; index < record.Answers->size(); ++index) {
        const std::int32_t id = (*record.Answers)[index];
        // An unanswered question adds neither to the score nor to the shortest time, since no
        // symbol is shown for it.
        if (id == NotAnswered) continue;
        if (!ItemOf(id)) return fmt::format("it names an unknown item {}", id);
        ++answered;
        right += id == _correctAnswers[index];
    }
    // A point for each right answer, as the student's device counts them; and the student's own clock shows every
    // answer for a while before the next question. How long a question may wait for its answer depends on that device.
    if (record.Score != right) return fmt::format("its score {} is not its {} right answers", record.Score, right);
    // With 10 answers the symbols alone take 14 s, so anything under 13.9 s is refused. With none
    // the limit falls below zero and does not matter.
    const Seconds shortest = float(answered) * AnswerShow - TimeSlack;
    // The test for a finite number is needed: a NaN compares as false with everything and would
    // pass the limit.
    if (!std::isfinite(record.Time) || Seconds(record.Time) < shortest)
        return fmt::format("no quiz of {} answers takes {} s", answered, record.Time);
    return std::nullopt;
}

void TestController::ClearUserResults() {
    for (const TestRow& row : _userResults)
        if (row.root) row.root->Destroy();
    _userResults.clear();
}

void TestController::ClearResults() {
    // Before the pointer is dropped, as it is the only record of which structure a row has marked.
    // Null is allowed, when no row was clicked.
    UnhighlightAnatomyItem(_lastSelectedItem);
    _lastSelectedItem = nullptr;
    _buttonDisposable.Clear();
    ClearUserResults();
    for (const TestRow& row : _corectResults)
        if (row.root) row.root->Destroy();
    _corectResults.clear();
    for (const auto& text : _lineTexts)
        if (text) text->GetNode().Destroy();
    _lineTexts.clear();
    _correctAnswers.clear();
    _userAnswers.clear();
}

// One run.

void TestChoose::PrepareTest(TestModel model) {
    // Stored before the subscription, whose handler takes its questions from it.
    _testModel = std::move(model);
    ListenNextQuestion();
}

void TestChoose::ListenNextQuestion() {
    _testController.NewQuestion()
        .Where([](const Ref<TestQuestion>& view) { return bool(view); })
        .Subscribe([this](const Ref<TestQuestion>& view) {
            // On failure the controller moves on from inside this handler, so nothing more may be
            // done with the view: by the time SkipQuestion returns, it may already hold a later
            // question.
            if (!CreateQuestion(*view)) {
                _testController.SkipQuestion();
                return;
            }
            _newTestQuestion = view;
            NewQuestion(*view);
        })
        .AddTo(_disposable);
    // The run ends with whichever comes first, the score or a cancelled quiz. The score is dropped
    // to give both streams the same type, and afterwards this object hears no more questions.
    _testController.TestFinishedWithScore()
        .SelectUnit()
        .Merge(_testController.TestFinished())
        .Take(1)
        .Subscribe([this] {
            Unhighlight();
            _disposable.Dispose();
        })
        .AddTo(_disposable);
}

void TestChoose::Unhighlight() {
    // Null before the first question, when nothing is marked yet.
    if (_newTestQuestion && _newTestQuestion->AnswerItem)
        _testController.UnhighlightAnatomyItem(&_newTestQuestion->AnswerItem->ItemData());
}

bool TestChoose::CreateQuestion(TestQuestion& view) {
    // Must precede SetQuestionValues: the view is the same for all questions, and its AnswerItem
    // still names the structure of the last one.
    Unhighlight();
    // The model moves on even if the question turns out to be unusable, in step with the entry
    // that SkipQuestion adds.
    _testModel.NextQuestion();
    if (!view.SetQuestionValues(_testModel.GetQuestion(), _testModel.GetAnswersModel(), World::Current().Random())) {
        Log::Warning("Question {} of the quiz has no structure here, and is skipped", _testModel.CurrentQuestion() + 1);
        return false;
    }
    for (std::size_t slot = 0; slot < view.AnswerButtons.size(); ++slot) {
        TestAnswerButton& button = *view.AnswerButtons[slot];
        button.SetText(view.Answers[slot]);
        // Undoes the lock that the last answer left on the buttons.
        button.SetInteractable(true);
        // Slots past the question's options are hidden: with 3 options, slots 0 to 2 show and any
        // later one does not.
        button.SetShown(int(slot) < view.OptionCount);
    }
    view.SetQuestionText(view.Question);
    TweenPunchScale(view.GetNode(), Vec3(-0.1f), 0.3s, 1, 0);
    return true;
}

void TestChoose::NewQuestion(TestQuestion& view) {
    // AnswerItem is used without a check, so this may only follow a CreateQuestion that returned
    // true.
    _testController.HighlightAnatomyItem(&view.AnswerItem->ItemData());
    // In development a question waits for its answer.
    if (!World::Current().IsDevelopment()) _testController.StartQuestionTimer();
}

void TestChoose::Dispose() {
    _disposable.Dispose();
}

} // namespace Testing
