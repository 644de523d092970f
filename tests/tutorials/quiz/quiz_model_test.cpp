/*
 * Tests the quiz's data without a world: how a record is generated, stepped through, written as
 * JSON and checked for faults, and how a result is laid out in bytes. Most record tests start from
 * `NineQuestions`, which draws nine questions from twelve ids with a fixed seed, so that a failure
 * can be repeated.
 */
#include "engine/net/wire.h"
#include "support/test_support.h"
#include "tutorials/quiz/quiz_model.h"
#include "tutorials/quiz/quiz_pool.h"
#include "tutorials/quiz/quiz_score.h"
#include "tutorials/quiz/text_extension.h"

#include <set>

using namespace Engine;
using namespace Testing;

namespace {

TestModel NineQuestions() {
    std::vector<std::int32_t> pool;
    for (std::int32_t id = 101; id <= 112; ++id) pool.push_back(id);
    std::mt19937 random(7);
    return GenerateTest(pool, 9, 20, random);
}

TEST(QuizRecord, TravelsAsJsonWithItsKeysInOrderAndComesBackWithAFreshCursor) {
    TestModel model = NineQuestions();
    model.NextQuestion();
    const std::string json = model.ToJson();
    EXPECT_TRUE(json.starts_with(R"({"Questions":[)"));
    EXPECT_NE(json.find(R"(],"Answers":[{"Answers":[)"), std::string::npos);
    EXPECT_TRUE(json.ends_with(R"(,"NumberOfQuestions":9,"TimeForAnswer":20,"CreatedByUser":0})"));
    const TestModel read = TestModel::FromJson(json);
    EXPECT_EQ(read, model);
    // The cursor is not part of the record: the copy equals a model that has moved on, yet itself
    // stands before the first question.
    EXPECT_EQ(read.CurrentQuestion(), -1);
    // Valid JSON of the wrong type and text that is no JSON must both surface as the same
    // exception.
    EXPECT_THROW(TestModel::FromJson(R"({"Questions":"nine"})"), std::invalid_argument);
    EXPECT_THROW(TestModel::FromJson("[[[["), std::invalid_argument);
}

TEST(QuizRecord, TheCursorStopsAtTheLastQuestion) {
    TestModel model = NineQuestions();
    // Twelve steps from -1 would reach 11; the cursor has to stay at 8, the last of nine.
    for (int step = 0; step < 12; ++step) model.NextQuestion();
    EXPECT_EQ(model.CurrentQuestion(), 8);
    EXPECT_EQ(model.GetQuestion(), model.Questions.back());
}

TEST(QuizRecord, AsksNineDifferentStructuresEachWithFourOthersAsCandidates) {
    // Ten ids are barely enough: each question leaves nine others to draw four candidates from.
    // Many seeds make a repeat, or the right answer among the candidates, likely to show.
    for (int seed = 0; seed < 50; ++seed) {
        std::vector<std::int32_t> pool{11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
        std::mt19937 random(seed);
        const TestModel model = GenerateTest(pool, 9, 20, random);
        ASSERT_EQ(model.Questions.size(), 9u);
        EXPECT_EQ(std::set(model.Questions.begin(), model.Questions.end()).size(), 9u);
        for (std::size_t index = 0; index < 9; ++index) {
            const auto& candidates = model.Answers[index].Answers;
            ASSERT_EQ(candidates.size(), 4u);
            EXPECT_EQ(std::set(candidates.begin(), candidates.end()).size(), 4u);
            EXPECT_EQ(std::ranges::count(candidates, model.Questions[index]), 0);
        }
    }
}

TEST(QuizRecord, ARecordFromElsewhereThatCannotBePlayedIsNamed) {
    // Accepts just the ids that `NineQuestions` draws from, 101 to 112. So 5 and -1 below are
    // unknown, while the fifth candidate, 101, is known and only the number of candidates is
    // wrong.
    const auto known = [](std::int32_t id) { return id > 100 && id <= 112; };
    EXPECT_EQ(FaultOf(NineQuestions(), 4, known), std::nullopt);
    struct Case {
        const char* what;
        std::function<void(TestModel&)> spoil;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"no questions", [](TestModel& m) { m = TestModel{}; }},
             {"fewer answers", [](TestModel& m) { m.Answers.pop_back(); }},
             {"more questions than it says", [](TestModel& m) { m.NumberOfQuestions = 8; }},
             {"no time", [](TestModel& m) { m.TimeForAnswer = 0; }},
             {"a fifth candidate", [](TestModel& m) { m.Answers[3].Answers.push_back(101); }},
             {"no candidates", [](TestModel& m) { m.Answers[3].Answers.clear(); }},
             {"an unknown question", [](TestModel& m) { m.Questions[8] = 5; }},
             {"an unknown candidate", [](TestModel& m) { m.Answers[0].Answers[2] = -1; }},
         }) {
        // Each case spoils a fresh record in one way, so a fault found can only come from that
        // change.
        TestModel model = NineQuestions();
        c.spoil(model);
        EXPECT_NE(FaultOf(model, 4, known), std::nullopt) << c.what;
    }
}

TEST(QuizRecord, ShuffleLeavesShortListsAsTheyAre) {
    std::mt19937 random(1);
    std::vector<int> none, one{5}, many{1, 2, 3, 4, 5, 6};
    // Lists of none and one are the edge cases, with nothing to swap. For the longer list only the
    // contents are checked, since its order depends on the generator.
    TextExtension::Shuffle(none, random);
    TextExtension::Shuffle(one, random);
    TextExtension::Shuffle(many, random);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector{5});
    EXPECT_TRUE(std::ranges::is_permutation(many, std::vector{1, 2, 3, 4, 5, 6}));
}

TEST(QuizResult, TravelsWithItsNameCountedAndItsAnswersBehindTheirCount) {
    const TestScore::ResultsMessage result{.Name = "Eva", .Score = 3, .Time = 1.5f, .Answers = std::vector(9, 7)};
    const Bytes bytes = Net::Encode(result);
    // The length of the name (2), "Eva" (3), the score (4), the time (4), the count of answers (4)
    // and nine answers of 4 bytes: 53 in all. The count therefore starts at byte 2 + 3 + 4 + 4 =
    // 13, lowest byte first.
    ASSERT_EQ(bytes.size(), 2 + 3 + 4 + 4 + 4 + 36u);
    EXPECT_EQ((Bytes(bytes.begin(), bytes.begin() + 5)), (Bytes{4, 0, 'E', 'v', 'a'}));
    EXPECT_EQ((Bytes(bytes.begin() + 13, bytes.begin() + 17)), (Bytes{9, 0, 0, 0}));
    const auto read = Net::Decode<TestScore::ResultsMessage>(bytes);
    EXPECT_EQ(read.Name, result.Name);
    EXPECT_EQ(read.Answers, result.Answers);
    // A result without answers must come back without them, not with an empty list.
    EXPECT_EQ(Net::Decode<TestScore::ResultsMessage>(Net::Encode(TestScore::ResultsMessage{})).Answers, std::nullopt);
}

} // namespace
