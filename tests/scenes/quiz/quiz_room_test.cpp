/*
 * Plays the anatomy quiz in a networked room, where a teacher hosts and students join, each with a
 * world of their own. The fixture registers the lesson scene and the player template that the room
 * names in its settings. A test brings up the host, waits for its body model, joins students where
 * it needs them, and then works the quiz and score of each member directly. What one member does
 * reaches the others only as frames run, so results are awaited with RunUntil or Settle before
 * they are compared.
 */
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy_data/current_content.h"
#include "engine/net/client.h"
#include "engine/net/manager.h"
#include "engine/ui/graphics/text.h"
#include "scenes/anatomy/anatomy_setup.h"
#include "scenes/application_node.h"
#include "scenes/network/network_node.h"
#include "scenes/quiz/quiz_panels.h"
#include "support/room_test.h"
#include "tutorials/quiz/quiz_controller.h"
#include "tutorials/quiz/quiz_question.h"
#include "tutorials/quiz/quiz_score.h"
#include "vr_shell/components/avatar_visibility_handler.h"
#include "vr_shell/main_menu/main_menu_wiring.h"
#include "vr_ui/widgets/buttons/interactive_button_auto_scroll.h"

#include <cmath>
#include <tuple>

using namespace Engine;
using Testing::TestController;
using Results = Testing::TestScore::ResultsMessage;

namespace {

// Put on a player by the room's template. The fixed name is what the teacher's answer panel later
// shows in "Ann answers".
class Student final : public Component, public IRoomMember {
public:
    bool IsLocalPlayer() const override { return false; }
    bool IsStudent() const override { return true; }
    std::string Name() const override { return "Ann"; }
};

/// A room whose scene holds the body and the quiz.
class QuizRoom : public Testing::RoomTest {
protected:
    // The names must agree in pairs: the settings ask for the scene "Lesson" and the template
    // "Student" by the strings registered here, so a change to one side needs the same change to
    // the other.
    void Furnish() override {
        Service<Database::CurrentContent>().SetFolder(Folders::Share() / "packs/builtin");
        Scenes::EnsureApplicationNode();
        World::Current().RegisterScene("Lesson", [](Scene& scene) {
            auto& anatomy = Scenes::AddAnatomy(scene, Scenes::AddSceneServices(scene));
            Presenters::MainMenuWiring menu;
            Scenes::AddQuiz(scene, anatomy, menu);
        });
        Net::Manager& manager = Scenes::EnsureNetworkManager();
        manager.RegisterTemplate("Student", [](Node& player) { player.Add<Student>(); });
        manager.GetSettings().roomScene = "Lesson";
        manager.GetSettings().playerTemplate = "Student";
    }

    static TestController& Quiz(const Member& member) { return member.The<TestController>(); }
    static Testing::TestScore& Score(const Member& member) { return member.The<Testing::TestScore>(); }
    /// The structure that the member is asked for now.
    static std::int32_t Asked(const Member& member) {
        // IndexOfGood is a position among the options, not a structure. Looking up the item there
        // gives an id that can be compared between members.
        const auto& question = Quiz(member).QuestionView();
        return question.GetItem(question.IndexOfGood);
    }
    void AwaitModel(const Member& member) {
        RunUntil([&] { return member.The<Presenters::AnatomyPresenter>().ModelLoaded(); });
    }
    /// Answers every question, the first right and the rest wrong, as soon as it is shown.
    void AnswerAll(const Member& student) {
        for (int question = 1; question <= 9; ++question) {
            // An answer stays on show for a while before the next question comes, so each click
            // has to wait for its own question number.
            RunUntil([&] { return Quiz(student).CurrentQuestionNumber() == question; });
            const auto& view = Quiz(student).QuestionView();
            // The option after the right one is wrong, and the remainder keeps it in range: with
            // four options and the right one at 3, it picks 0.
            Quiz(student).AnswerClicked(question == 1 ? view.IndexOfGood : (view.IndexOfGood + 1) % view.OptionCount);
        }
    }
};

TEST_F(QuizRoom, TheTeacherWatchesWhileEveryStudentAnswersTheSameStructures) {
    Member& host = Host();
    AwaitModel(host);
    Member& first = Join();
    Member& second = Join();
    AwaitModel(first);
    AwaitModel(second);

    ASSERT_TRUE(Quiz(host).CmdStartTest());
    // Nothing starts before the room says so.
    EXPECT_FALSE(Quiz(first).TestOngoing());
    RunUntil([&] { return Quiz(first).TestOngoing() && Quiz(second).TestOngoing(); });
    // The host started the quiz but takes no part in it, so its question number stays at 0.
    EXPECT_FALSE(Quiz(host).TestOngoing());
    EXPECT_EQ(Quiz(host).CurrentQuestionNumber(), 0);

    std::vector<std::int32_t> firstAsked, secondAsked;
    for (int question = 1; question <= 9; ++question) {
        // Both students answer one question before either goes on to the next. The ids are
        // gathered in the order asked, so the comparison below covers the order as well as the
        // choice.
        for (const auto& [member, asked] : {std::pair(&first, &firstAsked), std::pair(&second, &secondAsked)}) {
            RunUntil([&] { return Quiz(*member).CurrentQuestionNumber() == question; });
            asked->push_back(Asked(*member));
            Quiz(*member).AnswerClicked(Quiz(*member).QuestionView().IndexOfGood);
        }
    }
    EXPECT_EQ(firstAsked, secondAsked);
    // Results travel through the room, so the teacher's rows are awaited. The teacher gathers one
    // row per student, while a student has just their own.
    RunUntil([&] { return Score(host).RowCount() == 2; });
    EXPECT_EQ(Score(first).RowCount(), 1u);

    // The teacher's cancel ends it everywhere.
    Quiz(host).CmdCancelTest();
    RunUntil(
        [&] { return Score(host).RowCount() == 0 && Score(first).RowCount() == 0 && Score(second).RowCount() == 0; });
    // A quiz that is put away has its node scaled to zero, on the teacher's side as on the
    // students'.
    for (const Member* member : {&host, &first, &second}) EXPECT_EQ(Quiz(*member).GetNode().LocalScale(), Vec3(0));
}

// The teacher opens a student's answer, a muscle under another, on the teacher's own device: the body that the room
// shares, and that a joiner is given, keeps its level.
TEST_F(QuizRoom, AStructureThatTheQuizMarksIsDrawnAtItsLevelHereAloneAndTheRoomsLevelComesBack) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);
    auto& anatomy = host.The<Presenters::AnatomyPresenter>();
    anatomy.CmdSetSystemActiveAsync(Database::SystemType::Muscular, true);
    // Gives -1 while the muscles have no model or are not active, so waiting for level 1 also
    // waits for the system to be switched on for both members.
    const auto level = [](const Member& member) {
        const auto* muscles = member.The<Presenters::AnatomyPresenter>().GetSystemModel(Database::SystemType::Muscular);
        return muscles && muscles->Active ? muscles->CurrentStructureLevel : -1;
    };
    RunUntil([&] { return level(host) == 1 && level(student) == 1; });
    // An unknown name throws, so that a change in the content ends the test here instead of
    // handing a null item to the quiz.
    const auto structure = [&](std::string_view name) {
        for (const auto& [id, item] : anatomy.GetItemsForDatabaseType(anatomy.ActiveDatabaseType()))
            if (item.ReadableId == name) return &item;
        throw std::out_of_range(std::string(name));
    };
    const Database::AnatomyItem *deep = structure("Left sternohyoid"), *outer = structure("Left frontalis");
    // Asked of the outer muscle, not of the marked one: it has to give way for the deep one to be
    // seen.
    const auto peeled = [&] { return anatomy.GetItemView(*outer)->IsLeveled(); };

    host.world->MakeCurrent();
    Quiz(host).HighlightAnatomyItem(deep);
    Settle();
    EXPECT_TRUE(peeled());
    EXPECT_EQ(level(host), 1);
    EXPECT_EQ(level(student), 1);
    // Running the room works the other members' worlds too, so the host's is made current again
    // before the quiz is called directly.
    host.world->MakeCurrent();
    Quiz(host).UnhighlightAnatomyItem(deep);
    // No frames run in between: the outer muscle has to be back as soon as the mark is taken off.
    EXPECT_FALSE(peeled());
}

TEST_F(QuizRoom, TheTeacherShowsNoResultThatDoesNotFitTheQuiz) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    Member& other = Join();
    AwaitModel(student);
    AwaitModel(other);
    ASSERT_TRUE(Quiz(host).CmdStartTest());
    RunUntil([&] { return Quiz(other).TestOngoing() && Quiz(student).TestOngoing(); });

    // Answers of the wrong number, or of structures that do not exist, are not the teacher's to show.
    const auto send = [&](Results result) {
        student.world->MakeCurrent();
        student.Manager().GetClient()->Send(result);
        Settle();
    };
    send({.Name = "Forger", .Answers = std::vector<std::int32_t>(12, Testing::NotAnswered)});
    send({.Name = "Forger", .Answers = std::nullopt});
    send({.Name = "Forger", .Answers = std::vector<std::int32_t>(9, -5)});
    // Nor a score that the answers do not give, or a time that no quiz of theirs could take: each answer is shown for
    // 1.4 s before the next question.
    const std::vector<std::int32_t> allRight = Quiz(host).CorrectAnswers(), none(9, Testing::NotAnswered);
    // Each case breaks one rule. Nine points for no answers and three for nine right ones fail on
    // the score alone, as 30 s is long enough. Nine answers shown for 1.4 s take 12.6 s, so 12 s
    // is too short. The last two have a fitting score of 0 and a bad time; NaN is there because
    // every ordered comparison with it is false.
    for (const auto& [score, time, answers] :
         {std::tuple(9, 30.f, none), std::tuple(3, 30.f, allRight), std::tuple(9, 12.f, allRight),
          std::tuple(0, -1.f, none), std::tuple(0, std::nanf(""), none)})
        send({.Name = "Forger", .Score = score, .Time = time, .Answers = answers});
    EXPECT_EQ(Score(host).RowCount(), 0u);
    // A quiz that was really played still gets its row, so the refusals above have not stopped the
    // teacher from taking results.
    AnswerAll(other);
    RunUntil([&] { return Score(host).RowCount() == 1; });
}

TEST_F(QuizRoom, TheTeacherPagesThroughSixStudentsAtATimeAndOpensEachOnesAnswers) {
    Member& host = Host();
    AwaitModel(host);
    Member& student = Join();
    AwaitModel(student);
    ASSERT_TRUE(Quiz(host).CmdStartTest());
    RunUntil([&] { return Quiz(student).TestOngoing(); });
    AnswerAll(student);
    RunUntil([&] { return Score(host).RowCount() == 1; });
    EXPECT_EQ(Score(host).PageCount(), 1);

    host.world->MakeCurrent();
    // These rows are given to the score directly, without more members. Five of them and the
    // played one make six, and the seventh opens a second page.
    for (int more = 0; more < 5; ++more) Score(host).OnScore({.Name = "Eva", .Answers = std::vector(9, 1)});
    EXPECT_EQ(Score(host).PageCount(), 1) << "six rows fill one page";
    Score(host).OnScore({.Name = "Jan", .Answers = std::vector(9, 1)});
    EXPECT_EQ(Score(host).PageCount(), 2);
    RunFrames();
    const auto rows = host.The<Testing::TestScore>().GetNode().GetAllInChildren<UI::InteractiveButtonAutoScroll>();
    ASSERT_EQ(rows.size(), 6u) << "only the first page shows";

    // Found by the name of its node, and empty if there is no such text, so a missing heading
    // fails the comparison.
    const auto heading = [&] {
        for (const auto& text : Quiz(host).GetNode().GetAllInChildren<Ui::Text>())
            if (text->GetNode().Name() == "Given heading") return text->GetText();
        return std::string();
    };
    EXPECT_EQ(heading(), "Answers") << "none of them the teacher's own";
    // The student's row opens the student's answers beside the right ones.
    rows.front()->OnClick();
    RunFrames();
    EXPECT_EQ(heading(), "Ann answers");
}

TEST_F(QuizRoom, ARecordThatDoesNotFitThisContentStartsNothing) {
    Member& host = Host();
    AwaitModel(host);
    Testing::TestModel quiz;
    // The counts agree, nine of each, but the structure asked for, 3, is not among the options 4
    // to 7. The second record lacks most of its fields. Both have to be turned down without an
    // exception, and the quiz stays hidden.
    quiz.Questions = std::vector(9, 3);
    quiz.Answers = std::vector(9, Testing::AnswersModel{{4, 5, 6, 7}});
    quiz.NumberOfQuestions = 9;
    quiz.TimeForAnswer = 20;
    Quiz(host).StartTest(std::string_view(quiz.ToJson()));
    Quiz(host).StartTest(std::string_view(R"({"Questions":[1,2]})"));
    RunFrames();
    EXPECT_FALSE(Quiz(host).TestOngoing());
    EXPECT_EQ(Quiz(host).GetNode().LocalScale(), Vec3(0));
}

} // namespace
