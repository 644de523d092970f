#include "mobile/views/mobile_anatomy_item_instance.h"

#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"
using namespace Engine;

namespace Mobile::Views {
namespace {

constexpr Seconds PulseDelay{0.5}, PulseStep{1};

} // namespace

void MobileAnatomyItemInstance::SetSelected(bool value) {
    _isSelected = value;
    _pulse.Kill();
    _pulseStart.Kill();
    MeshRenderer& renderer = Mesh().MeshRenderer();
    const auto& shared = _setup.collection->Material();
    renderer.SetMaterial(shared);
    if (!value) return;
    const Color tissue = shared->Color(), highlight = _highlightColor.WithAlpha(tissue.a);
    _pulseStart = TweenColor(renderer, highlight, PulseDelay).SetEase(Ease::Linear);
    _pulse = Sequence(*this)
                 .Append(TweenColor(renderer, highlight, PulseStep).SetEase(Ease::Linear))
                 .Append(TweenColor(renderer, tissue, PulseStep).SetEase(Ease::Linear))
                 .Append(TweenColor(renderer, highlight, PulseStep).SetEase(Ease::Linear))
                 .SetDelay(PulseDelay)
                 .SetLoops(-1);
}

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
