#pragma once

#include "foundation/lifetime/disposable_behaviour.h"
#include "tutorials/quiz/quiz_rows.h"

#include <optional>
#include <set>

// clang-format off
namespace Engine::Net { class Connection; }
namespace Engine::Ui { class Text; }
namespace Views::UI { class InteractiveMenuButton; }
// clang-format on

namespace Testing {

class TestController;

/// The score panel of the quiz of choices. A player's device shows the player's own result here, and sends it to the
/// host of a room; there the teacher gets one row for each student who finishes, six to a page.
class TestScore final : public DisposableBehaviour {
public:
    /// A finished quiz, which a student sends to the host. Its wire name and fields must never change.
    struct ResultsMessage {
        static constexpr std::string_view WireName = "Testing.TestScore+ResultsMessage";
        /// The player's own name. The host shows the name by which the room knows the sender instead.
        std::optional<std::string> Name;
        std::int32_t Score = 0;
        float Time = 0; ///< Seconds from the first question to the end.
        /// The id of each clicked option, in the order of the questions; `NotAnswered` for one that timed out.
        std::optional<std::vector<std::int32_t>> Answers;

        friend auto WireFields(ResultsMessage& m) { return std::tie(m.Name, m.Score, m.Time, m.Answers); }
    };

    struct Setup {
        Engine::Ref<TestController> testController;
        Engine::Ref<Engine::Node> textNameParent;
        /// A row of a result: its label takes the name, `Text2` the score and `Text3` the time.
        RowTemplate button;
        int maxstudentCount = 6;
        Engine::Ref<Views::UI::InteractiveMenuButton> prewButton, nextButton;
        Engine::Ref<Engine::Ui::Text> actualPageText, maxPageText;
    };
    explicit TestScore(Setup setup) : _setup(std::move(setup)) {}
    /// For the scene's builder.
    Setup& Wiring() { return _setup; }

    /// Only the first call counts. In a room that is there then, the host hears the students' results from then on.
    void Initialize();
    /// A finished player's own result, which also goes to the host of a room.
    void ShowScore(const ResultsMessage& record);
    void SendResults(const ResultsMessage& record);
    /// A student's result, on the host.
    void OnScore(const ResultsMessage& record);
    void ShowPlayerListPage();
    /// No rows, on the first page.
    void ResetCurrentScore();

    int PageCount() const;
    int CurrentPage() const { return _aktPageIndex.Value(); }
    std::size_t RowCount() const { return _buttons.size(); }

private:
    void NetworkServerOnScore(Engine::Net::Connection& sender, const ResultsMessage& record);
    TestRow AddRow(const ResultsMessage& record);

    Setup _setup;
    int _finishedPlayers = 0;
    /// The connections that have sent their result of this quiz, one each, and those that have sent one that was
    /// refused.
    std::set<int> _resultsFrom, _refusedFrom;
    bool _initialized = false;
    std::vector<TestRow> _buttons;
    Engine::CompositeDisposable _rowClicks;
    Engine::ReactiveProperty<int> _aktPageIndex{0};
};

} // namespace Testing
