#include "anatomy/container/interactive_system_container.h"
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presentation/viewer.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "apps/drive/target.h"
#include "apps/scripted_test.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/rect_transform.h"
#include "tutorials/quiz/quiz_controller.h"
#include "tutorials/quiz/quiz_question.h"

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
        asked.push_back(Quiz().QuestionView().GetItem(Quiz().QuestionView().IndexOfGood));
        if (question == 5) {
            Do("wait 20.2");
            continue;
        }
        Answer(question != 2);
        if (question == 3) Answer(false); // too late to count
        Next();
    }
    Do("wait until text \"Results\"");
    EXPECT_FALSE(Quiz().TestOngoing());
    EXPECT_EQ(Quiz().QuestionView().Score, 7);
    ASSERT_EQ(Quiz().UserAnswers().size(), 9u);
    EXPECT_EQ(Quiz().UserAnswers()[4].ItemId, Testing::NotAnswered);
    EXPECT_FALSE(Quiz().UserAnswers()[1].Correct);
    EXPECT_TRUE(Quiz().UserAnswers()[2].Correct);
    Do(R"(expect text player
          expect text 7
          expect text Name
          expect text Score
          expect text "1."
          expect text "9."
          expect text "No answer"
          expect text "Right answers"
          screenshot quiz_results.png)");
    const auto& time = Drive::FindNode("Players/Player/Time").Get<Ui::Text>()->GetText();
    EXPECT_THAT(time, testing::MatchesRegex("[0-9]+\\.[0-9]"));

    // A row of the right answers moves the mark onto its structure.
    const auto* second = &Presenters::AnatomyPresenter::Instance()->GetItemData(asked[1]);
    const auto view = Presenters::AnatomyPresenter::Instance()->GetItemView(*second);
    Do(fmt::format("click \"Right answers/Answer 2\"\nwait 0.2"));
    EXPECT_TRUE(Drive::FindNode("Quiz mark").IsActiveSelf());
    EXPECT_TRUE(view->IsHighlighted());
}

TEST_F(QuizAlone, ACancelJustAfterARightAnswerLeavesNothingForTheNextQuiz) {
    Do("wait 4\ntap H");
    Start();
    Answer(true);
    Do("wait 0.3\nclick \"Hand menu/End quiz\"\nwait 20.5");
    EXPECT_EQ(Quiz().UserAnswers().size(), 0u);
    Do("click \"Hand menu/Quiz\"\nwait until text \"1 / 9\"");
    EXPECT_EQ(Quiz().QuestionView().Score, 0);
    for (int question = 1; question <= 9; ++question) {
        Answer(false);
        Next();
    }
    Do("wait until text \"Results\"");
    EXPECT_EQ(Quiz().QuestionView().Score, 0);
    EXPECT_EQ(Quiz().UserAnswers().size(), 9u);
    EXPECT_EQ(Presenters::AnatomyPresenter::Instance()->InteractiveAnatomyContainer().SpinVelocity(), -0.5f);
}

/// In a headset, where the panels stand in the room.
struct QuizInHeadset : testing::Test {
    void Do(const std::string& lines) {
        std::istringstream text(lines);
        script.Run(text, "test");
    }
    /// Whether the two panels share a pixel of the view.
    static bool Overlap(const std::string& first, const std::string& second) {
        const auto camera = Viewer::PlayerCamera();
        const auto shown = [&](const std::string& path) {
            auto& rect = *Drive::FindNode(path).Get<Ui::RectTransform>();
            return Viewer::OnScreen(*camera, rect.GetNode(), rect.GetRect()).value();
        };
        const Rect a = shown(first), b = shown(second);
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    Testing::TemporaryFolder data;
    Drive::Driver driver{{.device = {.kind = Device::Kind::Simulated},
                          .dataFolder = data.Path(),
                          .content = Engine::Folders::Share() / "packs/builtin",
                          .scene = "Main 1"}};
    Drive::Script script{driver, std::cout};
};

// The hand menu that starts a quiz is open then, and the teacher reads the results and opens each student's answers
// with it open, so the panels stand clear of it, and the info monitor opens clear of them.
TEST_F(QuizInHeadset, ItsPanelsStandClearOfTheHandMenuAndTheInfoMonitorOfThem) {
    const auto sideways = [](const std::string& path) {
        return Viewer::PlayerCamera()->GetNode().InverseTransformPoint(Drive::FindNode(path).Position()).x;
    };
    Do(R"(wait until active "Info monitor/Panel"
          wait 3
          wait until active "Left/Hand menu"
          move left to -0.3 1.2 0.3
          turn left to -50 -25 0
          move right to 0.15 1.3 0.1
          wait 0.8
          click "Hand menu/More"
          wait 1.2
          click "Hand menu/Quiz"
          wait until text "1 / 9"
          wait until not active "Info monitor/Panel")");
    // The monitor on the right closes for the quiz, which takes the right, away from the menu on the left wrist.
    EXPECT_GT(sideways("Quiz controller/Panel"), 0);
    EXPECT_FALSE(Overlap("Quiz controller/Panel", "Hand menu/Slider"));
    for (int question = 1; question <= 9; ++question) Do("click \"Option 1\"\nwait 1.6");
    Do("wait until text \"Results\"\nwait 0.6\nscreenshot quiz_headset_results.png");
    EXPECT_FALSE(Overlap("Quiz controller/Panel", "Hand menu/Slider"));

    // Closed before the next quiz, the monitor is opened while that runs on the right.
    Do(R"(click "Hand menu/End quiz"
          wait until active "Info monitor/Panel"
          wait 1
          click "Hand menu/Info"
          wait until not active "Info monitor/Panel"
          click "Hand menu/Quiz"
          wait until text "1 / 9"
          click "Hand menu/Info"
          wait until active "Info monitor/Panel"
          move left to -0.3 0.8 0
          wait 1
          screenshot quiz_headset.png)");
    EXPECT_GT(sideways("Quiz controller/Panel"), 0);
    EXPECT_LT(sideways("Info monitor/Panel"), 0) << "the monitor keeps clear of the quiz, on the other side";
    EXPECT_FALSE(Overlap("Quiz controller/Panel", "Info monitor/Panel"));

    // A menu held up on the right sends the next quiz to the left.
    Do(R"(click "Hand menu/Info"
          wait until not active "Info monitor/Panel"
          move left to 0.3 1.2 0.3
          turn left to -50 25 0
          move right to 0.15 1.3 0.1
          wait 0.8
          click "Hand menu/End quiz"
          wait until not text "1 / 9"
          wait 1
          click "Hand menu/Quiz"
          wait until text "1 / 9")");
    EXPECT_LT(sideways("Quiz controller/Panel"), 0);
    EXPECT_FALSE(Overlap("Quiz controller/Panel", "Hand menu/Slider"));
}

} // namespace
