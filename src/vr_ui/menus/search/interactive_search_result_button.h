#pragma once

#include "anatomy_data/database/anatomy_database.h"
#include "engine/tasks/task.h"
#include "foundation/application/managers_fwd.h"
#include "vr_ui/widgets/buttons/interactive_result_button.h"

namespace Utils::Search {

/// One structure that a search has found: its number, its name and its own mesh in miniature.
class InteractiveSearchResultButton final : public Views::InteractiveResultButton {
public:
    using InteractiveResultButton::InteractiveResultButton;

    const Database::AnatomyItem* AnatomyItem() const { return _item; }
    /// The name shows at once, and the mesh when its part has loaded. `index` counts from 0, across the pages.
    Engine::Task<> SetAnatomyItem(const Database::AnatomyItem* item, Engine::Ref<Presenters::AnatomyPresenter> anatomy,
                                  std::size_t index);

private:
    void OnCreate() override;

    const Database::AnatomyItem* _item = nullptr;
};

} // namespace Utils::Search
