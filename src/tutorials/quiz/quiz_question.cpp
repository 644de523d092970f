/*
 * Fills the option slots for one question and keeps the score. A click is only stored; `Evaluate`
 * counts it later, and setting up a question evaluates the one before. The last question has no
 * successor, so its answer counts only once `Evaluate` is called for it.
 */
#include "tutorials/quiz/quiz_question.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"
#include "tutorials/quiz/text_extension.h"

using namespace Engine;

namespace Testing {

Ref<Presenters::ItemView> TestQuestion::ViewOf(std::int32_t id) const {
    const auto& items = _setup.anatomyPresenter->GetItemsForDatabaseType(_setup.anatomyPresenter->ActiveDatabaseType());
    const auto found = items.find(id);
    return found == items.end() ? nullptr : _setup.anatomyPresenter->GetItemView(found->second);
}

bool TestQuestion::SetQuestionValues(std::int32_t questionId, const AnswersModel& answers, std::mt19937& random) {
    // Has to run before `IndexOfGood` is drawn anew, or the previous click would be compared with
    // the new question's position.
    Evaluate();
    AnswerItem = ViewOf(questionId);
    if (!AnswerItem) return false;

    std::vector<Ref<Presenters::ItemView>> candidates;
    for (const std::int32_t id : answers.Answers)
        if (id != questionId)
            if (auto view = ViewOf(id)) candidates.push_back(std::move(view));
    // Of four candidates, one gives way to the right name; fewer leave a slot empty rather than show an old name.
    TextExtension::Shuffle(candidates, random);
    // Four usable wrong names shrink to three, which makes four options. With only two,
    // `OptionCount` is 3, `IndexOfGood` falls in 0 to 2, and the last slot gets an empty name and
    // id 0.
    candidates.resize(std::min(candidates.size(), OptionsCount - 1));
    OptionCount = int(candidates.size()) + 1;
    IndexOfGood = std::uniform_int_distribution<int>(0, OptionCount - 1)(random);
    candidates.insert(candidates.begin() + IndexOfGood, AnswerItem);
    for (std::size_t slot = 0; slot < OptionsCount; ++slot) {
        const bool filled = slot < candidates.size();
        Answers[slot] = filled ? candidates[slot]->Name() : std::string();
        InteractiveNetworkItems[slot] = filled ? candidates[slot]->ItemData().Id : 0;
    }
    Question = Localization::Translate("labeltestchoosequestion");
    return true;
}

void TestQuestion::SetQuestionText(const std::string& text) {
    if (_setup.questionText) _setup.questionText->SetText(text);
}

bool TestQuestion::AnswerClicked(int index) {
    _actualSelectedAnswer = index;
    return index == IndexOfGood;
}

void TestQuestion::Evaluate() {
    // Clearing the choice afterwards keeps a second call from counting it twice. A question
    // without a click adds nothing.
    if (_actualSelectedAnswer == IndexOfGood) ++Score;
    _actualSelectedAnswer.reset();
}

void TestQuestion::ResetQuestion() {
    Score = 0;
    _actualSelectedAnswer.reset();
}

} // namespace Testing
