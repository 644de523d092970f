#pragma once

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "mobile_ui/search/search_candidates.h"

namespace Engine::Ui {
class Button;
class Graphic;
class InputField;
class ScrollView;
class Text;
} // namespace Engine::Ui

namespace Mobile {

/// One row of the search panel: a structure that was found, by name and system. A long one scrolls sideways, to and
/// fro, so that its end shows too. It sits on the row's node.
class SearchResultButton final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Button> button;
        Engine::Ref<Engine::Ui::Text> text;
        /// Sideways only, and moved by code alone.
        Engine::Ref<Engine::Ui::ScrollView> scrollView;
    };
    explicit SearchResultButton(Setup setup) : _setup(std::move(setup)) {}

    Engine::Ui::Button& Button() const { return *_setup.button; }
    Engine::Ui::Text& Text() const { return *_setup.text; }
    const Engine::Ref<Engine::Ui::ScrollView>& ScrollView() const { return _setup.scrollView; }

private:
    Setup _setup;
};

/// The search panel of the phone and tablet: finds the structures of the shown database and its systems by their name
/// or Latin name as the user types, one row each, and shows the one picked alone. The body is hidden while the panel is
/// open. It sits on the panel's node; the presenter opens it with `StartSearch` and hears when it closes.
class Search final : public Engine::Component {
public:
    struct Setup {
        /// Builds an empty row under the parent.
        std::function<SearchResultButton&(Engine::Node& parent)> resultButtonTemplate;
        Engine::Ref<Engine::Node> contentParent;
        Engine::Ref<Engine::Ui::Button> closeSearch, resetSearch;
        Engine::Ref<Engine::Ui::InputField> inputField;
        Engine::Ref<Engine::Ui::Graphic> searchBackground;
        /// Says that nothing has the name that was searched for.
        Engine::Ref<Engine::Node> nothingFound;
        /// The presenter's part of closing: it puts the panel away.
        std::function<void()> closed;
    };
    explicit Search(Setup setup) : _setup(std::move(setup)) {}

    void StartSearch(const ::Modules::NetworkModuleProviderFactory& moduleProviderFactory);
    void CloseSearch();
    void SearchText(const std::string& text);
    void DeleteResults();
    /// The rows, in order.
    const std::vector<Engine::Ref<SearchResultButton>>& Results() const { return _results; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void InstantiateResult(const SearchCandidates::Candidate& candidate, const std::string& searchText);
    Engine::Task<> ShowFoundResult(const Database::AnatomyItem* item);
    Engine::Task<> ShowFoundSystem(Database::SystemType system);
    const SearchCandidates& Candidates();
    ::Modules::ModuleProvider& Reading() const { return _moduleProviderFactory->ModuleProvider(); }

    Setup _setup;
    const ::Modules::NetworkModuleProviderFactory* _moduleProviderFactory = nullptr;
    std::vector<Engine::Ref<SearchResultButton>> _results;
    Engine::CompositeDisposable _buttonDisposable, _rowClicks;
    /// The text that the last frame saw; none until a search has started.
    std::optional<std::string> _watchedText;
    /// Folded once for each database and language.
    std::optional<SearchCandidates> _candidates;
    std::pair<int, int> _candidatesOf{-1, -1};
};

} // namespace Mobile
