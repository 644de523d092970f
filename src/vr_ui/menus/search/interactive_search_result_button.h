#pragma once

#include "anatomy_data/database/anatomy_database.h"
#include "engine/tasks/task.h"
#include "foundation/application/managers_fwd.h"
#include "vr_ui/menus/search/search_index.h"
#include "vr_ui/widgets/buttons/interactive_result_button.h"

namespace Utils::Search {

/// One structure that a search has found: its number, its name and its own mesh in miniature; or a whole system, by
/// its number and name.
class InteractiveSearchResultButton final : public Views::InteractiveResultButton {
public:
    using InteractiveResultButton::InteractiveResultButton;

    const Database::AnatomyItem* AnatomyItem() const { return _result.item; }
    const SearchIndex::Result& Result() const { return _result; }
    /// The name shows at once, and the mesh when its part has loaded. `index` counts from 0, across the pages.
    Engine::Task<> SetResult(SearchIndex::Result result, Engine::Ref<Presenters::AnatomyPresenter> anatomy,
                             std::size_t index);

private:
    void OnCreate() override;

    SearchIndex::Result _result;
};

} // namespace Utils::Search
