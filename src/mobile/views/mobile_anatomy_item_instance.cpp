#include "mobile/views/mobile_anatomy_item_instance.h"

#include "engine/render/mesh_renderer.h"

namespace Mobile::Views {

Ref<MobileAnatomyItemInstance> MobileAnatomyItemInstanceCollection::GetInstance(const std::string& id) const {
    const auto found = _cache.find(id);
    return found == _cache.end() ? nullptr : found->second;
}

void MobileAnatomyItemInstanceCollection::Add(MobileAnatomyItemInstance& item) {
    _items.emplace_back(item);
    _cache.emplace(item.StringId(), item);
    item.Mesh().MeshRenderer().SetMaterial(_setup.material);
    item.Mesh().SetItemReference(Ref<::Views::IItemReference>(item));
}

} // namespace Mobile::Views
