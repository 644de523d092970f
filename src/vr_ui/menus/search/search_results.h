#pragma once

#include "anatomy/presenter/view_types.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "foundation/application/managers_fwd.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "vr_ui/menus/search/search_index.h"

// clang-format off
namespace Engine::Ui { class Text; }
namespace Tutorial::Intro { class HighlightController; }
namespace Views::UI { class InteractiveUIElement; class InteractiveMenuButton; }
// clang-format on

namespace Utils::Search {

class InteractiveSearchResultButton;

/// Shows what a search has found, a page at a time. Choosing a structure selects it, flies a copy of it to the body and
/// marks it there; choosing a system shows it.
class SearchResults final : public DisposableBehaviour {
public:
    struct Setup {
        std::vector<Engine::Ref<InteractiveSearchResultButton>> buttons; ///< One page of them.
        Engine::Ref<Views::UI::InteractiveMenuButton> nextPageSearchButton, prevPageSearchButton;
        Engine::Ref<Views::UI::InteractiveUIElement> buttonEnter; ///< Chooses the first result of the page.
        Engine::Ref<Engine::Node> contentParent, paging;
        Engine::Ref<Engine::Node> nothingFound;
        Engine::Ref<Engine::Ui::Text> actual, max;
        Engine::Ref<Tutorial::Intro::HighlightController> markSphere;
        Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
        /// Whether, in ant mode, the user is taken to the chosen structure.
        std::function<bool()> movesPlayer;
    };
    explicit SearchResults(Setup setup) : _setup(std::move(setup)) {}

    void SetResults(SearchIndex::Results results);
    void DeleteResults();
    void UnHighlightLastResult();
    void NextPage();
    void PrevPage();
    /// Both count from 1.
    std::size_t ActualPage() const { return _page + 1; }
    std::size_t MaxPage() const;
    bool ResultMoving() const { return _flight.IsPlaying(); }

private:
    void OnFirstFrame() override;
    void ShowPage(std::size_t page);
    Engine::Task<> SelectSearchResultAsync(Engine::Ref<InteractiveSearchResultButton> button);
    void MoveModelToPosition(Presenters::ItemView& view, const Engine::Node& preview);
    void CarryPlayerTo(Engine::Ref<Presenters::ItemView> view);

    Setup _setup;
    SearchIndex::Results _items;
    std::size_t _page = 0;
    Engine::Tween _flight;
};

} // namespace Utils::Search
