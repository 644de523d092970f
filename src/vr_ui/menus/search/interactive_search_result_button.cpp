#include "vr_ui/menus/search/interactive_search_result_button.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "foundation/localization/localization_manager.h"

#include <glm/gtx/component_wise.hpp>

using namespace Engine;

namespace Utils::Search {
namespace {

/// Large structures are shown at the one size and small ones at the other, so that they can still be told apart.
constexpr float LargePreview = 0.2f, SmallPreview = 0.1f;

} // namespace

void InteractiveSearchResultButton::OnCreate() {
    InteractiveResultButton::OnCreate();
    SetHoverScale(OriginScale() * -0.1f); // It grows under the pointer.
}

Task<> InteractiveSearchResultButton::SetResult(SearchIndex::Result result, Ref<Presenters::AnatomyPresenter> anatomy,
                                                std::size_t index) {
    _result = std::move(result);
    const Database::AnatomyItem* item = _result.item;
    const std::string name =
        item ? Localization::LocalizationManager::Instance()->GetRawValue(item->StringId) : _result.name;
    Text()->SetText(fmt::format("{}: {}", index + 1, name));
    MeshRenderer()->SetMesh({});
    if (!item) co_return; // A whole system has no one mesh.

    co_await anatomy->RequestSystemGroupInstanceCollectionForLocation(*item->SystemGroup, item->LocationType);
    const auto view = anatomy->GetItemView(*item);
    if (_result.item != item || !view) co_return; // A newer result may have taken the button meanwhile.

    // A copy, since the body's own material may be faded or sliced just now.
    const auto material = view->OriginalMaterial()->Clone();
    material->SetShader(view->OriginalShader());
    MeshRenderer()->SetMaterial(material);
    MeshRenderer()->SetMesh(view->OriginalMesh());
    const float side = glm::compMax(view->OriginalMesh()->Bounds().Size());
    KeyButton().SetLocalScale((side > LargePreview ? LargePreview : SmallPreview) / (side < 0.001f ? 1 : side));
}

} // namespace Utils::Search
