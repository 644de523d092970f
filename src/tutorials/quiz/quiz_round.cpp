/*
 * Draws the structures that a quiz asks for, wholly within the constructor: the pool of showable
 * structures is shuffled and its first entries become the questions. A refusal leaves Questions
 * empty and Generated false, so check Generated before reading the set.
 */
#include "tutorials/quiz/quiz_round.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/core/log.h"
#include "foundation/localization/localization_manager.h"
#include "tutorials/quiz/quiz_pool.h"
#include "tutorials/quiz/text_extension.h"
#include "vr_shell/main_menu/menu_player.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {

Question::Question(Ref<Presenters::ItemView> item) : Item(std::move(item)) {
    if (!Item) Log::Warning("Item selected as question is null.");
}

Test::Test(int count, Ref<Presenters::AnatomyPresenter> anatomyPresenter, std::mt19937& random)
    : _anatomyPresenter(std::move(anatomyPresenter)) {
    // The draw reads the presenter through AnatomyPresenter(), so the member must be set by now.
    GenerateQuestions(count, random);
}

void Test::GenerateQuestions(int count, std::mt19937& random) {
    QuestionCount = count;
    Questions.clear();
    if (AnatomyPresenter().ActiveSystems().empty()) {
        Generated = false;
        Log::Error("First turn on a system to test.");
        return;
    }
    // Only structures that can be shown, so that every draw finds one.
    std::vector<std::int32_t> pool = QuizPool(AnatomyPresenter());
    if (int(pool.size()) < count) {
        Generated = false;
        Presenters::MenuPlayer::Tell(Localization::Translate("Quiz_Disabled"), 3s);
        return;
    }
    // After the shuffle the first places are a random draw that takes no place twice: with 10
    // structures and a count of 4, places 0 to 3.
    TextExtension::Shuffle(pool, random);
    for (int index = 0; index < count; ++index)
        Questions.emplace_back(
            AnatomyPresenter().GetItemView(AnatomyPresenter().GetItemData(pool[std::size_t(index)])));
    Generated = true;
}

} // namespace Testing
