/*
 * Collects the ids that can be asked about, then draws a quiz from them. `QuizPool` yields what
 * `GenerateTest` relies on: no id of 0 and none twice. `GenerateTest` reorders the caller's pool
 * but ends with the same ids in it, so one pool can serve several quizzes.
 */
#include "tutorials/quiz/quiz_pool.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/render/mesh_renderer.h"
#include "tutorials/quiz/text_extension.h"

#include <set>

using namespace Engine;

namespace Testing {

std::vector<std::int32_t> QuizPool(const Presenters::AnatomyPresenter& anatomy) {
    const auto location = anatomy.ActiveLocation();
    std::vector<std::int32_t> pool;
    std::set<std::int32_t> ids;
    std::set<std::string> names;
    std::set<const Database::SystemGroup*> groups;
    for (const Database::SystemType system : anatomy.ActiveSystems()) {
        const Database::AnatomySystem* record = anatomy.GetSystemData(system, anatomy.ActiveDatabaseType());
        if (!record) continue;
        for (const Database::SystemGroup* group : record->SystemGroups) {
            // A group that several systems share is walked once.
            if (!groups.insert(group).second) continue;
            for (const Database::AnatomyItem* item : group->AnatomyItems) {
                // An unfilled option slot carries id 0, so no structure may enter the pool with
                // it.
                if (item->ItemType != Database::ItemType::Leaf || item->Id == 0) continue;
                if (location != Database::LocationType::None && item->LocationType != location) continue;
                const Ref<Presenters::ItemView> view = anatomy.GetItemView(*item);
                if (!view || !view->MeshRenderer().GetMesh()) continue;
                // A repeated id stops at the first test. A new id whose name is already taken is
                // dropped too, as two options would otherwise read the same; the first item found
                // keeps the name.
                if (!ids.insert(item->Id).second || !names.insert(view->Name()).second) continue;
                pool.push_back(item->Id);
            }
        }
    }
    return pool;
}

TestModel GenerateTest(std::vector<std::int32_t>& pool, int questionCount, int timeForAnswer, std::mt19937& random) {
    constexpr std::size_t Candidates = 4;
    TestModel model;
    model.NumberOfQuestions = questionCount;
    model.TimeForAnswer = timeForAnswer;
    std::set<std::int32_t> asked;
    for (int question = 0; question < questionCount; ++question) {
        std::uniform_int_distribution<std::size_t> draw(0, pool.size() - 1);
        std::int32_t id = 0;
        do id = pool[draw(random)];
        while (id == 0 || asked.contains(id));
        asked.insert(id);
        model.Questions.push_back(id);

        TextExtension::Shuffle(pool, random);
        // The question itself makes way for the next id.
        if (const auto at = std::ranges::find(pool.begin(), pool.begin() + Candidates, id);
            at != pool.begin() + Candidates) {
            // If the shuffle gives 7, 3, 9, 5, 8 and 9 is asked, erasing it moves 8 into the
            // fourth place and 9 goes to the back, so the candidates are 7, 3, 5, 8.
            pool.erase(at);
            pool.push_back(id);
        }
        model.Answers.push_back({std::vector(pool.begin(), pool.begin() + Candidates)});
    }
    return model;
}

} // namespace Testing
