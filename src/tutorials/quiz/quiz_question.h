#pragma once

#include "anatomy/presenter/view_types.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "tutorials/quiz/quiz_model.h"

#include <array>
#include <random>

// clang-format off
namespace Engine::Ui { class Text; }
namespace Presenters { class AnatomyPresenter; }
// clang-format on

namespace Testing {

class TestAnswerButton;

/// The one question view of the quiz of choices: it turns each question of a record into a question text and four
/// named options, and keeps the score of the quiz. The quiz controller owns its buttons.
class TestQuestion final : public DisposableBehaviour {
public:
    static constexpr std::size_t OptionsCount = 4;
    struct Setup {
        Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
        Engine::Ref<Engine::Ui::Text> questionText;
    };
    explicit TestQuestion(Setup setup) : _setup(std::move(setup)) {}

    /// Scores the pending selection first. False, with the previous question's texts kept, if the asked structure has
    /// no view here. A candidate without a view is left out.
    bool SetQuestionValues(std::int32_t questionId, const AnswersModel& answers, std::mt19937& random);
    void SetQuestionText(const std::string& text);
    /// Keeps the slot as the pending selection; true if it is the right one.
    bool AnswerClicked(int index);
    std::int32_t GetItem(int index) const { return InteractiveNetworkItems.at(std::size_t(index)); }
    /// Counts the pending selection, if right, and forgets it.
    void Evaluate();
    /// For a new quiz: no score, and nothing pending.
    void ResetQuestion();

    int Score = 0;
    std::vector<Engine::Ref<TestAnswerButton>> AnswerButtons;
    std::array<std::int32_t, OptionsCount> InteractiveNetworkItems{};
    Engine::Ref<Presenters::ItemView> AnswerItem;
    std::string Question;
    std::array<std::string, OptionsCount> Answers;
    int IndexOfGood = 0;
    /// Of the slots, those that hold a name: four, unless this content lacks some candidates.
    int OptionCount = int(OptionsCount);

private:
    Engine::Ref<Presenters::ItemView> ViewOf(std::int32_t id) const;

    Setup _setup;
    std::optional<int> _actualSelectedAnswer;
};

} // namespace Testing
