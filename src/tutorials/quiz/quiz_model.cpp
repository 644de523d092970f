/*
 * Writes a quiz record as JSON, reads it back, moves its question cursor and judges whether a
 * record can be played here. `FromJson` checks only keys and value types, so a parsed record may
 * still have lists of different lengths or unknown ids. `FaultOf` looks for those and returns the
 * first fault it meets as text.
 */
#include "tutorials/quiz/quiz_model.h"

#include "engine/core/json.h"

#include <fmt/format.h>

namespace Testing {

void TestModel::NextQuestion() {
    // From -1 the first call moves to 0, and with 9 questions the cursor rests at 8. With no
    // questions it stays at -1, where the getters' `at` throws `std::out_of_range`.
    if (_currentQuestion + 1 < int(Questions.size())) ++_currentQuestion;
}

std::string TestModel::ToJson() const {
    // `ordered_json` keeps the order of insertion, where plain `json` would sort the keys. Each
    // set of candidates gets an object of its own, as in `"Answers":[{"Answers":[7,3]}]`.
    nlohmann::ordered_json answers = nlohmann::ordered_json::array();
    for (const AnswersModel& entry : Answers) answers.push_back({{"Answers", entry.Answers}});
    const nlohmann::ordered_json json = {{"Questions", Questions},
                                         {"Answers", std::move(answers)},
                                         {"NumberOfQuestions", NumberOfQuestions},
                                         {"TimeForAnswer", TimeForAnswer},
                                         {"CreatedByUser", CreatedByUser}};
    return json.dump();
}

TestModel TestModel::FromJson(std::string_view text) {
    try {
        const nlohmann::json json = Engine::ParseJson(text);
        TestModel model;
        json.at("Questions").get_to(model.Questions);
        for (const nlohmann::json& entry : json.at("Answers"))
            model.Answers.push_back({entry.at("Answers").get<std::vector<std::int32_t>>()});
        json.at("NumberOfQuestions").get_to(model.NumberOfQuestions);
        json.at("TimeForAnswer").get_to(model.TimeForAnswer);
        // This key alone may be absent, and then reads as 0; `at` throws for the others.
        model.CreatedByUser = json.value("CreatedByUser", 0);
        return model;
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(fmt::format("Not a quiz: {}", error.what()));
    }
}

std::optional<std::string> FaultOf(const TestModel& model, std::size_t optionsCount,
                                   const std::function<bool(std::int32_t)>& isKnown) {
    if (model.Questions.empty()) return "it has no questions";
    // Has to precede the loop below, which uses one index for both lists.
    if (model.Answers.size() != model.Questions.size())
        return fmt::format("it has {} questions but {} sets of answers", model.Questions.size(), model.Answers.size());
    if (model.NumberOfQuestions != int(model.Questions.size()))
        return fmt::format("it says {} questions but has {}", model.NumberOfQuestions, model.Questions.size());
    if (model.TimeForAnswer <= 0) return fmt::format("it gives {} seconds for an answer", model.TimeForAnswer);
    for (std::size_t index = 0; index < model.Questions.size(); ++index) {
        if (!isKnown(model.Questions[index]))
            return fmt::format("it asks for an unknown item {}", model.Questions[index]);
        const auto& candidates = model.Answers[index].Answers;
        // With four options, one to four candidates pass and five fail. The asked id may be among
        // them.
        if (candidates.empty() || candidates.size() > optionsCount)
            return fmt::format("question {} has {} candidates", index + 1, candidates.size());
        for (const std::int32_t id : candidates)
            if (!isKnown(id)) return fmt::format("question {} offers an unknown item {}", index + 1, id);
    }
    return std::nullopt;
}

} // namespace Testing
