/*
 * Pages through the found results and acts on the one chosen. `SetResults` and `DeleteResults`
 * replace the list, and `ShowPage` then brings buttons, page numbers and arrows into line with it.
 * A click leads to `SelectSearchResultAsync`: a system is merely switched on, while a structure is
 * selected in the presenter and, once that is done, gets a flying copy, a mark and perhaps a visit
 * by the player. `_flight` is shared state, for while it plays, clicks on the results are ignored.
 */
#include "vr_ui/menus/search/search_results.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/model/reactive_ui_model.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/application/application_controller.h"
#include "foundation/audio/audio_handler.h"
#include "vr_input/player/player_handler.h"
#include "vr_ui/menus/search/highlight_controller.h"
#include "vr_ui/menus/search/interactive_search_result_button.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Utils::Search {
namespace {

constexpr Seconds FlightTime = 1.25s;

} // namespace

void SearchResults::OnFirstFrame() {
    for (const auto& button : _setup.buttons)
        button->OnClickAsObservable()
            .Where([this] { return !ResultMoving(); })
            .Subscribe([this, button] { SelectSearchResultAsync(button); })
            .AddTo(Disposable());
    _setup.buttonEnter->OnClickAsObservable()
        .Where([this] { return !_items.empty(); })
        .Subscribe([this] { SelectSearchResultAsync(_setup.buttons.front()); })
        .AddTo(Disposable());
    _setup.nextPageSearchButton->OnClickAsObservable().Subscribe([this] { NextPage(); }).AddTo(Disposable());
    _setup.prevPageSearchButton->OnClickAsObservable().Subscribe([this] { PrevPage(); }).AddTo(Disposable());
    if (const auto model = VR::Models::FindUiModel())
        model->SearchWindowEnabled().WhereIs(false).Subscribe([this] { UnHighlightLastResult(); }).AddTo(Disposable());
    ShowPage(0);
}

void SearchResults::SetResults(SearchIndex::Results results) {
    _items = std::move(results);
    ShowPage(0);
    // Comes after `ShowPage`, which hides this notice. `DeleteResults` leaves it hidden, so a
    // cleared list is not reported as a search without a match.
    _setup.nothingFound->SetActive(_items.empty());
}

void SearchResults::DeleteResults() {
    _items.clear();
    ShowPage(0);
}

void SearchResults::UnHighlightLastResult() {
    _setup.markSphere->UnHighlight();
}

std::size_t SearchResults::MaxPage() const {
    // Rounds up: with 6 buttons, 12 results give 11 / 6 + 1 = 2 pages and 13 give 3. The empty
    // list is handled apart, because its size less 1 would wrap round.
    return _items.empty() ? 1 : (_items.size() - 1) / _setup.buttons.size() + 1;
}

void SearchResults::NextPage() {
    if (ActualPage() < MaxPage()) ShowPage(_page + 1);
}

void SearchResults::PrevPage() {
    if (_page > 0) ShowPage(_page - 1);
}

void SearchResults::ShowPage(std::size_t page) {
    _page = page;
    // `_page` counts from 0, so with 6 buttons the second page starts at index 6.
    std::size_t index = page * _setup.buttons.size();
    for (const auto& button : _setup.buttons) {
        button->GetNode().SetActive(index < _items.size());
        // Not awaited, so each button gets its mesh in its own time and a slow one does not hold
        // up the page.
        if (index < _items.size()) button->SetResult(_items[index], _setup.anatomyPresenter, index);
        ++index;
    }
    _setup.contentParent->SetActive(!_items.empty());
    _setup.nothingFound->SetActive(false);
    _setup.paging->SetActive(MaxPage() > 1);
    _setup.actual->SetText(std::to_string(ActualPage()));
    _setup.max->SetText(std::to_string(MaxPage()));
    _setup.prevPageSearchButton->SetInteractable(_page > 0);
    _setup.nextPageSearchButton->SetInteractable(ActualPage() < MaxPage());
}

Task<> SearchResults::SelectSearchResultAsync(Ref<InteractiveSearchResultButton> button) {
    UnHighlightLastResult();
    AudioHandler::PlaySpatialSound(AudioFiles::FlySelect, button->GetNode().Position());
    if (!button->AnatomyItem()) {
        const Database::SystemType system = button->Result().system;
        if (const auto* state = _setup.anatomyPresenter->GetSystemModel(system); state && !state->Active)
            _setup.anatomyPresenter->CmdSetSystemActiveAsync(system, true);
        co_return;
    }
    // Refers to the item itself and not to the button's result, so it stays the chosen one if the
    // button gets another result during the wait.
    const Database::AnatomyItem& item = *button->AnatomyItem();
    co_await _setup.anatomyPresenter->CmdSetSelectedItemAsync(item);

    const auto view = _setup.anatomyPresenter->GetItemView(item);
    if (!view) co_return;
    MoveModelToPosition(*view, button->KeyButton());
    // This may have been disabled during the wait, and then the mark stays off.
    if (IsActiveAndEnabled()) _setup.markSphere->Highlight(view->Transform());
    if (_setup.anatomyPresenter->AntModeEnabled() && _setup.movesPlayer && _setup.movesPlayer()) CarryPlayerTo(view);
}

void SearchResults::MoveModelToPosition(Presenters::ItemView& view, const Node& preview) {
    // The enter button is not blocked during a flight, so the check is repeated here: its
    // structure is still selected and marked, but no second copy sets off.
    if (ResultMoving()) return;
    const Node& place = view.Transform();
    Node& copy = NewNode("Search result copy").SetPose(preview.GetPose()).SetLocalScale(preview.Scale());
    // Under the same parent as the original, the copy can take the original's local pose and scale
    // as the goals of its tweens.
    copy.SetParent(place.Parent());
    copy.Add<MeshRenderer>(view.OriginalMesh(), view.OriginalMaterial());
    // The joined tweens run alongside the first, so size, place and rotation arrive together. The
    // copy exists for the flight alone, and the kill callback destroys it.
    _flight = Sequence(copy)
                  .Append(TweenScale(copy, place.LocalScale(), FlightTime))
                  .Join(TweenLocalPosition(copy, place.LocalPosition(), FlightTime))
                  .Join(TweenLocalRotation(copy, place.LocalRotation(), FlightTime))
                  .SetEase(Ease::InCubic)
                  .OnKill([&copy] { copy.Destroy(); });
}

void SearchResults::CarryPlayerTo(Ref<Presenters::ItemView> view) {
    const auto player = ApplicationController::Instance()->MainPlayer();
    if (!player) return;
    player->FadeOut(0.35s).OnComplete([player, view] {
        // The view may have gone during the fade. The fade back in stands outside this test, so
        // the player is not left in the dark.
        if (view) {
            // A diagonal of 1.5 puts the player 1.2 back from the structure, against their own
            // forward direction, so that they face it.
            const float distance = glm::length(view->MeshRenderer().WorldBounds().Size()) - 0.3f;
            player->GetNode().SetPosition(view->Transform().Position() - player->GetNode().Forward() * distance);
        }
        player->FadeIn(0.5s);
    });
}

} // namespace Utils::Search
