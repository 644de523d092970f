#pragma once

#include "engine/tasks/task.h"
#include "foundation/application/managers_fwd.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "foundation/localization/language.h"
#include "vr_ui/menus/search/search_index.h"

// clang-format off
namespace Views::Keyboard { class InteractiveKeyboard; }
namespace Views::UI { class InteractiveInputField; class InteractiveMenuButton; }
// clang-format on

namespace Utils::Search {

class SearchResults;

/// Looks for structures by name a second after the user has stopped typing, and again when the language or the
/// database changes. Lives on the search window.
class Search final : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Ref<Views::Keyboard::InteractiveKeyboard> keyboard;
        Engine::Ref<SearchResults> searchResults;
        Engine::Ref<Views::UI::InteractiveMenuButton> deleteButton;
        Engine::Ref<Views::UI::InteractiveInputField> searchInputField;
        Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
        std::size_t resultCount = 15;
    };
    explicit Search(Setup setup) : _setup(std::move(setup)) {}

    void SearchByString(const std::string& text);
    void ResetSearch();
    /// The physical keyboard types into the field from now on, as if it had been clicked.
    void TakeKeyboard();

private:
    using IndexTask = Engine::Task<std::shared_ptr<const SearchIndex>>;

    void OnFirstFrame() override;
    Engine::Task<> Subscribe();
    void SearchAgain();
    void ClearResults();
    Engine::Task<> ShowResults(std::string text);
    /// For the present database and language. A worker builds it.
    const IndexTask& Index();

    Setup _setup;
    std::optional<IndexTask> _index;
    std::pair<Database::DatabaseType, Localization::LocalizationLanguage> _indexed;
    int _clearings = 0; ///< Results that were asked for before the last one are not shown.
    bool _initialized = false;
};

} // namespace Utils::Search
