/*
 * Turns the text in the input field into a list of results. Typing, once throttled, and changes of
 * language, Latin names setting or database all lead to `SearchAgain`, which empties the list and
 * asks an index for matches. The index is kept for one pair of database and language, so the first
 * search after a change waits for a worker while later ones reuse the finished task. No search
 * runs until the anatomy is initialized. Since answers arrive late, each clearing raises a count
 * by which an outdated answer is recognised and dropped.
 */
#include "vr_ui/menus/search/search.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/tasks/waits.h"
#include "engine/text/utf8.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/settings/settings_manager.h"
#include "vr_ui/menus/search/search_results.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/keyboard/interactive_keyboard.h"
#include "vr_ui/widgets/text/interactive_input_field.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Utils::Search {

using OsmiraSettings::SettingsManager;

void Search::OnFirstFrame() {
    if (!_setup.keyboard) return Log::Warning("Search has no reference to KEYBOARD object.");
    _setup.keyboard->SetInputField(_setup.searchInputField);
    if (_setup.deleteButton)
        _setup.deleteButton->OnClickAsObservable().Subscribe([this] { ResetSearch(); }).AddTo(Disposable());
    Subscribe();
}

Task<> Search::Subscribe() {
    const Observable<std::string> text = _setup.searchInputField->InputField().ValueChanged();
    text.Throttle(1s)
        .SelectUnit()
        .Merge(SettingsManager::LatinNamesProperty().SelectUnit())
        // The names change in the same frame, but perhaps after this has heard of the language.
        .Merge(SettingsManager::LanguageProperty().Delay(0s).SelectUnit())
        .Subscribe([this] { SearchAgain(); })
        .AddTo(Disposable());
    // An emptied field clears the list at once, without the second's wait that typing has.
    text.WhereIs({}).Subscribe([this] { ClearResults(); }).AddTo(Disposable());

    CancellationSource timeOut;
    timeOut.CancelAfter(5s);
    try {
        co_await WaitUntil([this] { return _setup.anatomyPresenter->Initialized(); }, timeOut.Token());
    } catch (const OperationCancelled&) {
        co_return Log::Error("The search is not available: the anatomy was not ready in time");
    }
    // Set before the subscription below, whose callback would do nothing if it ran at once and
    // found this still false.
    _initialized = true;
    _setup.anatomyPresenter->ReactiveModel()
        .ActiveDatabaseType()
        .Subscribe([this] { SearchAgain(); })
        .AddTo(Disposable());
}

void Search::TakeKeyboard() {
    _setup.searchInputField->InputField().Activate();
}

void Search::SearchAgain() {
    const std::string text = _setup.searchInputField->InputField().GetText();
    // Counts characters rather than bytes, so one accented letter does not start a search. Shorter
    // text leaves the list as it is.
    if (Utf8::Length(text) > 1) SearchByString(text);
}

void Search::SearchByString(const std::string& text) {
    if (!_initialized) return;
    if (!_setup.searchResults) return Log::Warning("Missing reference for Search Results on Search component");
    ClearResults();
    ShowResults(text);
}

// Takes the text by value, since the caller's string may be gone when the wait for the index ends.
Task<> Search::ShowResults(std::string text) {
    // If the count is 4 here and another search or a reset makes it 5 during the wait, this answer
    // is dropped.
    const int clearings = _clearings;
    // A copy of the task, because `_index` may be replaced by one for another language or database
    // while this one is awaited.
    const IndexTask building = Index();
    const auto index = co_await building;
    if (clearings == _clearings) _setup.searchResults->SetResults(index->Find(text, _setup.resultCount));
}

void Search::ResetSearch() {
    if (!_initialized) return;
    ClearResults();
    _setup.keyboard->ClearText();
}

void Search::ClearResults() {
    ++_clearings;
    if (!_setup.searchResults) return;
    _setup.searchResults->UnHighlightLastResult();
    _setup.searchResults->DeleteResults();
}

const Search::IndexTask& Search::Index() {
    const std::pair wanted(_setup.anatomyPresenter->ActiveDatabaseType(), SettingsManager::Language());
    // The exchange records the new pair even when the index has to be rebuilt. The test of
    // `_index` covers the first call, when the default pair could happen to equal the wanted one.
    if (std::exchange(_indexed, wanted) == wanted && _index) return *_index;
    const auto texts = Localization::LocalizationManager::Instance();
    // A system under the name that its key in the menu shows.
    const auto systemKey = [](Database::SystemType system) { return "Menu_" + Database::ToString(system); };
    const SearchIndex::Names names{
        .of = [&](const Database::AnatomyItem& item) { return texts->GetRawValue(item.StringId); },
        .synonymsOf = [&](const Database::AnatomyItem& item) { return texts->Synonyms(item.StringId); },
        .systemOf = [&](Database::SystemType system) { return texts->GetOneLine(systemKey(system)); },
        .systemSynonymsOf = [&](Database::SystemType system) { return texts->Synonyms(systemKey(system)); }};
    // The captures are evaluated here, before the worker starts, so the lookups of names, which
    // refer to locals of this method, are finished by then. The worker gets copied strings and
    // pointers to items.
    return _index.emplace(RunOnWorker(
        [entries = SearchIndex::EntriesOf(_setup.anatomyPresenter->GetItemsForDatabaseType(wanted.first), names),
         code = std::string(Localization::LanguageCode(wanted.second))]() mutable {
            return std::make_shared<const SearchIndex>(std::move(entries), code);
        }));
}

} // namespace Utils::Search
