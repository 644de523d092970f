/*
 * Runs the search panel from the typed text to the structure or system that is shown. StartSearch
 * must come first, as it keeps the provider factory through which the modules are reached; it
 * hides the systems container and binds the keys. From then on OnFrame compares the field's text
 * with the last one seen and has the rows rebuilt or removed when it differs. A click on a row
 * acts through the network provider, while the panel's own reading goes through the plain one, and
 * then closes the panel. The candidates are kept until the database or the language changes.
 */
#include "mobile_ui/search/search.h"

#include "engine/text/unicode.h"
#include "engine/text/utf8.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/mobile_localization_manager.h"
#include "mobile/modules/mobile_module_interfaces.h"

using namespace Engine;

namespace Mobile {
namespace {

/// A row scrolls from one end to the other in three seconds for every thirty characters of its text.
Seconds RowTravel(const std::string& text) {
    // Whole thirties only: 29 characters give 0 and so no scrolling, 65 give 2 and so six seconds.
    // The tags around a bold part are in the text and count too.
    const std::size_t thirties = Utf8::Length(text) / 30;
    return Seconds(3.f * float(thirties));
}

} // namespace

void Search::OnCreate() {
    if (_setup.searchBackground) _setup.searchBackground->SetEnabled(false);
    if (_setup.nothingFound) _setup.nothingFound->SetActive(false);
}

void Search::StartSearch(const ::Modules::NetworkModuleProviderFactory& moduleProviderFactory) {
    // Set before the first use of Reading(), which goes through this pointer. Only the address is
    // kept, so the factory must outlive the panel's use of it.
    _moduleProviderFactory = &moduleProviderFactory;
    // Drops the bindings of the previous opening, or one click would run its handler once for each
    // time the panel was opened.
    _buttonDisposable.Clear();
    Reading().GetModule<Modules::ISystemsContainerModule>()->SetVisible(false);
    if (_setup.searchBackground) _setup.searchBackground->SetEnabled(true);
    if (_setup.closeSearch) _setup.closeSearch->Clicked().Subscribe([this] { CloseSearch(); }).AddTo(_buttonDisposable);
    if (_setup.resetSearch)
        _setup.resetSearch->Clicked()
            .Subscribe([this] {
                // The rows go even if there is no input field to empty.
                DeleteResults();
                if (!_setup.inputField) return;
                _setup.inputField->SetText("");
                // The next word can be typed at once.
                _setup.inputField->Activate();
            })
            .AddTo(_buttonDisposable);
    if (_setup.inputField) {
        _setup.inputField->Activate();
        // The text that is left from the last time is searched again at once.
        _watchedText.reset();
        // Called directly, so the search does not wait for the next frame. With no watched text,
        // whatever the field holds counts as changed.
        OnFrame();
    }
}

void Search::OnFrame() {
    if (!_moduleProviderFactory || !_setup.inputField) return;
    const std::string& text = _setup.inputField->GetText();
    // An unset optional equals no string, not even an empty one, so the first look after
    // StartSearch always goes on.
    if (_watchedText == text) return;
    _watchedText = text;
    const std::size_t length = Utf8::Length(text);
    // A single character falls between the two cases and leaves the rows as they are: going back
    // from two characters to one keeps the rows of the two.
    if (length == 0)
        DeleteResults();
    else if (length >= 2)
        SearchText(text);
}

const SearchCandidates& Search::Candidates() {
    const auto database = Reading().GetModule<::Modules::ISystemsModule>()->ActiveDatabaseType();
    // In the phone's own language, which its settings choose, and not the headset's.
    const auto texts = Localization::LocalizationManager::Instance();
    const auto language = texts ? texts->Language() : ::Localization::LocalizationLanguage::EN;
    // The exchange stores the new pair while the old one is compared, so the code below need not
    // set it. `_candidates` is tested as well because a build that throws inside emplace leaves it
    // empty, and the pair alone would then match.
    if (std::exchange(_candidatesOf, {int(database), int(language)}) == std::pair{int(database), int(language)} &&
        _candidates)
        return *_candidates;
    const auto& items =
        Reading().GetModule<::Modules::IAnatomyDatabaseModule>()->GetAnatomyDatabase(database)->GetAnatomyItems();
    // Without the localization manager the structures can still be matched by their Latin name and
    // ReadableId, and the systems are left out.
    if (!texts) return _candidates.emplace(items, SearchCandidates::Names{[](const auto&) { return ""; }}, "en");
    // A system under the name that its switch shows.
    const auto systemKey = [](Database::SystemType system) { return "Menu_" + Database::ToString(system); };
    // These functions refer to locals of this method. That holds because the constructor calls
    // them while it builds and does not keep them.
    return _candidates.emplace(
        items,
        SearchCandidates::Names{
            .of = [&](const Database::AnatomyItem& item) { return texts->GetRawValue(item.StringId); },
            .synonymsOf = [&](const Database::AnatomyItem& item) { return texts->Synonyms(item.StringId); },
            .systemOf = [&](Database::SystemType system) { return texts->GetOneLine(systemKey(system)); },
            .systemSynonymsOf = [&](Database::SystemType system) { return texts->Synonyms(systemKey(system)); }},
        ::Localization::LanguageCode(language));
}

void Search::SearchText(const std::string& text) {
    const std::string query = Unicode::Fold(text);
    // The result points into `_candidates`, so it may be used only until Candidates() builds them
    // anew.
    const auto found = Candidates().Find(query);
    DeleteResults();
    for (const SearchCandidates::Candidate* candidate : found) InstantiateResult(*candidate, query);
    // Comes after DeleteResults, which hides this note.
    if (_setup.nothingFound) _setup.nothingFound->SetActive(found.empty());
}

void Search::InstantiateResult(const SearchCandidates::Candidate& candidate, const std::string& searchText) {
    SearchResultButton& row = _setup.resultButtonTemplate(*_setup.contentParent);
    const auto texts = Localization::LocalizationManager::Instance();
    std::string text;
    if (const Database::AnatomyItem* item = candidate.item) {
        // The row shows GetValue, whereas the candidate was sorted and folded from GetRawValue.
        const std::string name = texts ? texts->GetValue(item->StringId) : "";
        text = BoldMatch(name, searchText) + " [" + Database::ToString(item->SystemType) + "]";
        // The handler keeps the item and not the candidate, since the candidates can be replaced
        // while the row still stands.
        row.Button().Clicked().Subscribe([this, item] { ShowFoundResult(item); }).AddTo(_rowClicks);
    } else {
        text = BoldMatch(candidate.name, searchText);
        row.Button()
            .Clicked()
            .Subscribe([this, system = candidate.system] { ShowFoundSystem(system); })
            .AddTo(_rowClicks);
    }
    row.Text().SetText(text);
    if (const Ref<Ui::ScrollView> view = row.ScrollView()) {
        // The scrolling starts from the current position, so that is set first. It then runs to 1
        // and back without end, and carries the row as its id so that DeleteResults can stop it.
        view->SetHorizontalPosition(0);
        // A short row has no way to go, and stays where it starts.
        if (const Seconds travel = RowTravel(text); travel > Seconds(0))
            TweenValue(
                *view, [view] { return view->HorizontalPosition(); },
                [view](float at) { view->SetHorizontalPosition(at); }, 1.f, travel)
                .SetEase(Ease::InOutCubic)
                .SetLoops(Forever, LoopType::Yoyo)
                .SetId(Ref<const Object>(row));
    }
    _results.push_back(row);
}

void Search::DeleteResults() {
    // Gone from the list at once, though destroyed only at the end of the frame.
    for (const auto& row : _results) {
        // The scrolling never ends by itself, so it is stopped before its row is destroyed.
        KillTweens(Ref<const Object>(row));
        if (row) row->GetNode().SetActive(false).Destroy();
    }
    _results.clear();
    _rowClicks.Clear();
    if (_setup.nothingFound) _setup.nothingFound->SetActive(false);
}

Task<> Search::ShowFoundResult(const Database::AnatomyItem* item) {
    // The panel closes only when this has completed; if it throws, CloseSearch is not reached and
    // the panel stays open.
    co_await _moduleProviderFactory->NetworkModuleProvider().GetModule<Modules::ISearchResultModule>()->ShowFoundResult(
        item);
    CloseSearch();
}

Task<> Search::ShowFoundSystem(Database::SystemType system) {
    // The system alone, as a structure that is found is shown alone, one request at a time so that a room hears each.
    auto& room = _moduleProviderFactory->NetworkModuleProvider();
    const auto systems = room.GetModule<::Modules::ISystemsModule>();
    // A copy, because the loop switches systems off while it walks the list, and the active ones
    // can change during each wait.
    const ::Modules::SystemList shown(systems->ActiveSystems().begin(), systems->ActiveSystems().end());
    for (const Database::SystemType other : shown)
        if (other != system) co_await systems->SetSystemActiveAsync(other, false);
    // Asks the live list and not the copy, so a system that is already on gets no request. With A
    // and B on and C picked, A and B go off and then C comes on.
    if (!systems->ActiveSystems().contains(system)) co_await systems->SetSystemActiveAsync(system, true);
    // An isolated or selected structure from before would otherwise remain beside the system just
    // picked.
    room.GetModule<Modules::IIsolateModule<Modules::Item>>()->SetIsolatedObject(nullptr);
    room.GetModule<::Modules::ISelectionModule<Modules::Item>>()->SetSelectedObject(nullptr);
    CloseSearch();
}

void Search::CloseSearch() {
    if (_setup.searchBackground) _setup.searchBackground->SetEnabled(false);
    DeleteResults();
    // The panel may be closed before any search was started, and then there is no factory to read
    // through. The typed text stays in the field for the next StartSearch.
    if (_moduleProviderFactory) Reading().GetModule<Modules::ISystemsContainerModule>()->SetVisible(true);
    if (_setup.closed) _setup.closed();
}

} // namespace Mobile
