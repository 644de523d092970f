/*
 * Plays the quiz alone through scripted clicks and waits, and compares the controller's state with
 * what the screen shows. `Start` opens a quiz and waits for its first question; after that each
 * question takes an `Answer` and a `Next`, in step with the quiz's own timing. One test follows a
 * full round to its results, the other a round cancelled halfway and the one after it.
 */
#include "anatomy/container/interactive_system_container.h"
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "apps/drive/target.h"
#include "apps/scripted_test.h"
#include "engine/ui/graphics/text.h"
#include "tutorials/quiz/test_controller.h"
#include "tutorials/quiz/test_question.h"

using namespace Engine;

namespace {

struct QuizAlone : Testing::ScriptedTest {
    static Testing::TestController& Quiz() { return *Testing::TestController::Instance(); }
    void Start() {
        OpenFromMore("Quiz");
        Do("wait until text \"1 / 9\"");
    }
    void Answer(bool right) {
        const auto& question = Quiz().QuestionView();
        // The wrong choice is the slot after the right one, wrapping round: with four options and
        // the right one in slot 3, it is slot 0, clicked as "Option 1".
        const int slot = right ? question.IndexOfGood : (question.IndexOfGood + 1) % question.OptionCount;
        Do(fmt::format("click \"Option {}\"", slot + 1));
    }
    /// Waits out the answer's show and the next question's start.
    void Next() { Do("wait 1.5"); }
};

TEST_F(QuizAlone, ScoresTheFirstClickAndShowsEveryAnswerInItsColumns) {
    Do("wait 4\ntap H");
    Start();
    std::vector<std::int32_t> asked;
    for (int question = 1; question <= 9; ++question) {
        // Noted while the question is still up, for the look at the right answers at the end.
        asked.push_back(Quiz().QuestionView().GetItem(Quiz().QuestionView().IndexOfGood));
        if (question == 5) {
            // No click at all: the question has to run out by itself and count as not answered.
            Do("wait 20.2");
            continue;
        }
        Answer(question != 2);
        if (question == 3) Answer(false); // too late to count
        Next();
    }
    Do("wait until text \"Results\"");
    EXPECT_FALSE(Quiz().TestOngoing());
    // Nine questions less the wrong second and the unanswered fifth. The late wrong click on the
    // third must not cost its point.
    EXPECT_EQ(Quiz().QuestionView().Score, 7);
    ASSERT_EQ(Quiz().UserAnswers().size(), 9u);
    EXPECT_EQ(Quiz().UserAnswers()[4].ItemId, Testing::NotAnswered);
    EXPECT_FALSE(Quiz().UserAnswers()[1].Correct);
    EXPECT_TRUE(Quiz().UserAnswers()[2].Correct);
    Do(R"(expect text player
          expect text 7
          expect text "1."
          expect text "9."
          expect text "No answer"
          expect text "Right answers"
          screenshot quiz_results.png)");
    const auto& time = Drive::FindNode("Players/Player/Time").Get<Ui::Text>()->GetText();
    EXPECT_THAT(time, testing::MatchesRegex("[0-9]+\\.[0-9]"));

    // A row of the right answers moves the mark onto its structure.
    const auto* second = &Presenters::AnatomyPresenter::Instance()->GetItemData(asked[1]);
    // `asked[1]` is the second question's structure, the one that the row "Answer 2" has to
    // highlight.
    const auto view = Presenters::AnatomyPresenter::Instance()->GetItemView(*second);
    Do(fmt::format("click \"Right answers/Answer 2\"\nwait 0.2"));
    EXPECT_TRUE(Drive::FindNode("Quiz mark").IsActiveSelf());
    EXPECT_TRUE(view->IsHighlighted());
}

TEST_F(QuizAlone, ACancelJustAfterARightAnswerLeavesNothingForTheNextQuiz) {
    Do("wait 4\ntap H");
    Start();
    Answer(true);
    // The cancel comes 0.3 s after the answer, while its show is still running. The long wait then
    // gives any step left over from the ended quiz time to do its harm before the checks.
    Do("wait 0.3\nclick \"Hand menu/End quiz\"\nwait 20.5");
    EXPECT_EQ(Quiz().UserAnswers().size(), 0u);
    Do("click \"Hand menu/Quiz\"\nwait until text \"1 / 9\"");
    EXPECT_EQ(Quiz().QuestionView().Score, 0);
    // With only wrong answers, a point carried over from the cancelled quiz would show in the
    // final score.
    for (int question = 1; question <= 9; ++question) {
        Answer(false);
        Next();
    }
    Do("wait until text \"Results\"");
    EXPECT_EQ(Quiz().QuestionView().Score, 0);
    EXPECT_EQ(Quiz().UserAnswers().size(), 9u);
    EXPECT_EQ(Presenters::AnatomyPresenter::Instance()->InteractiveAnatomyContainer().SpinVelocity(), -0.5f);
}

} // namespace
