#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The records of the quiz of choices, which a room's members exchange as JSON and as messages.
namespace Testing {

/// The answer of a question that timed out.
inline constexpr std::int32_t NotAnswered = std::numeric_limits<std::int32_t>::max();

/// The four wrong names that a question may offer.
struct AnswersModel {
    std::vector<std::int32_t> Answers;

    bool operator==(const AnswersModel&) const = default;
};

/// A quiz as its starter drew it: the structures to name, in order, and each one's candidates. Each member lays out
/// the options for itself. Read as it is played, with a cursor that starts before the first question.
class TestModel {
public:
    std::vector<std::int32_t> Questions;
    std::vector<AnswersModel> Answers;
    std::int32_t NumberOfQuestions = 0;
    std::int32_t TimeForAnswer = 0;
    std::int32_t CreatedByUser = 0; ///< Reserved; always 0.

    /// Stops at the last question.
    void NextQuestion();
    std::int32_t GetQuestion() const { return Questions.at(std::size_t(_currentQuestion)); }
    const AnswersModel& GetAnswersModel() const { return Answers.at(std::size_t(_currentQuestion)); }
    int CurrentQuestion() const { return _currentQuestion; }

    /// Without blanks, its keys in the order of the fields.
    std::string ToJson() const;
    /// Throws `std::invalid_argument` for text that is not such a record. The cursor starts anew.
    static TestModel FromJson(std::string_view text);

    bool operator==(const TestModel& other) const {
        return Questions == other.Questions && Answers == other.Answers &&
               NumberOfQuestions == other.NumberOfQuestions && TimeForAnswer == other.TimeForAnswer &&
               CreatedByUser == other.CreatedByUser;
    }

private:
    int _currentQuestion = -1;
};

/// Why a record from elsewhere cannot be played here: lists that are empty or of different lengths, more candidates
/// than a question has options, ids that this content does not know. Empty if it can.
std::optional<std::string> FaultOf(const TestModel& model, std::size_t optionsCount,
                                   const std::function<bool(std::int32_t)>& isKnown);

/// One given answer: the id of the clicked option, or `NotAnswered`.
struct TestResponse {
    std::int32_t ItemId = NotAnswered;
    bool Correct = false;
};

} // namespace Testing
