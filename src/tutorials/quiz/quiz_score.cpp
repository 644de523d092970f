/*
 * Shows finished quizzes as rows of results, split into pages. On a player's device the
 * controller's record reaches ShowScore, which shows it and sends it on; on the host the received
 * message is checked and reaches OnScore, which adds a row whose click hands the answers to the
 * controller. Both paths use AddRow and then ShowPlayerListPage, which decides which rows are
 * visible. ResetCurrentScore drops the rows, the count and the sets of senders together, so that
 * they describe the same quiz.
 */
#include "tutorials/quiz/quiz_score.h"

#include "engine/net/client.h"
#include "engine/net/manager.h"
#include "engine/net/server.h"
#include "engine/ui/graphics/text.h"
#include "foundation/application/application_controller.h"
#include "rooms/sync/room_rights.h"
#include "tutorials/quiz/quiz_answer_button.h"
#include "tutorials/quiz/quiz_controller.h"
#include "vr_shell/components/avatar_visibility_handler.h"
#include "vr_ui/widgets/buttons/interactive_button_auto_scroll.h"

using namespace Engine;

namespace Testing {

void TestScore::Initialize() {
    // A second round of subscriptions would make one click turn two pages, from 0 to 2 where there
    // are three.
    if (_initialized) return;
    _setup.nextButton->OnClickAsObservable()
        .Where([this] { return CurrentPage() + 1 < PageCount(); })
        .Subscribe([this] { _aktPageIndex.SetValue(CurrentPage() + 1); })
        .AddTo(Disposable());
    _setup.prewButton->OnClickAsObservable()
        .Where([this] { return CurrentPage() > 0; })
        .Subscribe([this] { _aktPageIndex.SetValue(CurrentPage() - 1); })
        .AddTo(Disposable());
    _aktPageIndex.Subscribe([this] { ShowPlayerListPage(); }).AddTo(Disposable());

    TestController& controller = *_setup.testController;
    controller.TestFinishedWithScore()
        .Subscribe([this](const ResultsMessage& record) { ShowScore(record); })
        .AddTo(Disposable());
    controller.TestFinished().Subscribe([this] { ResetCurrentScore(); }).AddTo(Disposable());

    // The handler is not tied to Disposable(), so it tests its reference at each message.
    if (Net::Server* server = Net::ActiveServer(); server && ApplicationController::NetworkingActive())
        server->Handle<ResultsMessage>([self = Ref(*this)](Net::Connection& sender, const ResultsMessage& record) {
            if (self) self->NetworkServerOnScore(sender, record);
        });
    ResetCurrentScore();
    _initialized = true;
}

TestRow TestScore::AddRow(const ResultsMessage& record) {
    TestRow row = _setup.button(*_setup.textNameParent);
    row.button->Text()->SetText(record.Name.value_or(""));
    if (const auto& score = row.button->Text2()) score->SetText(std::to_string(record.Score));
    if (const auto& time = row.button->Text3()) time->SetText(fmt::format("{:.1f}", record.Time));
    _buttons.push_back(row);
    GetNode().SetActive(true);
    return row;
}

void TestScore::ShowScore(const ResultsMessage& record) {
    _setup.testController->SetScorePanelActive(true);
    if (_finishedPlayers == 0) {
        const TestRow row = AddRow(record);
        // The count is 0 here and is not raised, so the player's own row gets the index -1, while
        // the rows of OnScore start at 0.
        if (row.answerButton) row.answerButton->Index = _finishedPlayers - 1;
        ShowPlayerListPage();
    }
    SendResults(record);
}

void TestScore::SendResults(const ResultsMessage& record) {
    if (!ApplicationController::NetworkingActive()) return;
    // A failed send ends in the log, so the result already on the panel stays and the caller goes
    // on.
    try {
        if (Net::Client* client = Net::ActiveClient()) client->Send(record);
    } catch (const std::exception& error) {
        Log::Error("The result could not be sent: {}", error.what());
    }
}

void TestScore::NetworkServerOnScore(Net::Connection& sender, const ResultsMessage& record) {
    // Once for each member and quiz, so that one that sends nonsense does not fill the log.
    const auto refuse = [this, &sender](std::string_view why) {
        if (_refusedFrom.insert(sender.Id()).second)
            Log::Warning("A result from member {} was refused: {}", sender.Id(), why);
    };
    if (Networking::RightsOf(sender) != Networking::MemberRights::Student) return refuse("it is not a student's");
    if (const auto fault = _setup.testController->FaultOfResult(record)) return refuse(*fault);
    // Entered only after the other checks, so a refused record does not use up the sender's one
    // result: a student may still send a valid one, and only the next valid one is turned down.
    if (!_resultsFrom.insert(sender.Id()).second) return refuse("it has sent its result of this quiz already");
    // Under the name by which the room knows the sender, whatever the message says.
    ResultsMessage result = record;
    result.Name = Networking::MemberOf(sender)->Name();
    OnScore(result);
}

void TestScore::OnScore(const ResultsMessage& record) {
    ++_finishedPlayers;
    const TestRow row = AddRow(record);
    // The count was raised above, so the third student to finish gets index 2.
    if (row.answerButton) row.answerButton->Index = _finishedPlayers - 1;
    // The click comes long after the message is gone, so the handler keeps its own copies of the
    // answers and the name. Its subscription lives in _rowClicks, which a reset clears along with
    // the rows.
    row.button->OnClickAsObservable()
        .Subscribe([controller = _setup.testController, answers = record.Answers.value_or(std::vector<std::int32_t>()),
                    name = record.Name.value_or("")] {
            if (controller) controller->CreateUserResults(answers, name);
        })
        .AddTo(_rowClicks);
    ShowPlayerListPage();
}

int TestScore::PageCount() const {
    const int rows = int(_buttons.size()), perPage = _setup.maxstudentCount;
    // Rounds up: 7 rows at 6 a page give (7 + 5) / 6 = 2. Without rows the division gives 0, and
    // the panel still counts one page. The page size must not be 0.
    return std::max(1, (rows + perPage - 1) / perPage);
}

void TestScore::ShowPlayerListPage() {
    const int page = CurrentPage(), perPage = _setup.maxstudentCount;
    if (_setup.actualPageText) _setup.actualPageText->SetText(std::to_string(page + 1));
    if (_setup.maxPageText) _setup.maxPageText->SetText(std::to_string(PageCount()));
    // With 6 to a page, page 1 shows the indexes 6 to 11 and hides the others.
    for (std::size_t index = 0; index < _buttons.size(); ++index)
        if (_buttons[index].root)
            _buttons[index].root->SetActive(page * perPage <= int(index) && int(index) < (page + 1) * perPage);
}

void TestScore::ResetCurrentScore() {
    _finishedPlayers = 0;
    _resultsFrom.clear();
    _refusedFrom.clear();
    _rowClicks.Clear();
    for (const TestRow& row : _buttons)
        if (row.root) row.root->Destroy();
    _buttons.clear();
    // The list is emptied first, because a change of page runs ShowPlayerListPage, which would
    // otherwise touch destroyed rows. The direct call after it refreshes the page texts even if
    // the page was 0 already.
    _aktPageIndex.SetValue(0);
    ShowPlayerListPage();
}

} // namespace Testing
