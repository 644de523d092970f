/*
 * Finds item views by string id and turns the group's effects into shaders on its two shared
 * materials. The effects are kept as bits, and after a change SetEffect chooses the shader for
 * both materials anew. The items are told last, since they compare their own shader with the
 * group's.
 */
#include "anatomy/items/interactive_anatomy_item_instance_collection.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "foundation/visual/shader_props.h"

using namespace Engine;

namespace VR::Views {
// With a repeated string id the list takes both views, but the lookup keeps the first.
void InteractiveAnatomyItemInstanceCollection::Add(InteractiveAnatomyItemInstance& item) {
    _items.emplace_back(item);
    _cache.emplace(item.StringId(), item);
}

InteractiveAnatomyItemInstanceCollection::Item
InteractiveAnatomyItemInstanceCollection::GetInstance(const std::string& stringId) const {
    const auto found = _cache.find(stringId);
    return found == _cache.end() ? nullptr : found->second;
}

void InteractiveAnatomyItemInstanceCollection::SetHighlighted(bool value) {
    const Engine::Material& highlight = *_setup.materialSettings.HighlightMaterial();
    // The highlight shader will draw with the shared materials, so they need its outline colour
    // before the switch.
    if (value)
        for (const auto& material : {Material(), TransparentMaterial()})
            material->SetColor(ShaderProps::OutlineColor, highlight.GetColor(ShaderProps::OutlineColor));
    SetEffect(Highlighted, value);
}

void InteractiveAnatomyItemInstanceCollection::SetFaded(bool value) {
    SetEffect(Faded, value);
}

void InteractiveAnatomyItemInstanceCollection::SetSliced(bool value) {
    SetEffect(Sliced, value);
}

void InteractiveAnatomyItemInstanceCollection::SetEffect(Effect effect, bool value) {
    // With the cut and the highlight on, the value is 5; clearing the highlight leaves 1, and the
    // cut shows again.
    _effects = value ? _effects | effect : _effects & ~effect;
    const AnatomyMaterialSettings& settings = _setup.materialSettings;
    const auto shaderFor = [&](const SharedMaterial& shared, bool transparent) -> const Shader& {
        if (_effects & Highlighted) return settings.HighlightMaterial()->Shader();
        if (_effects & Faded) return settings.FadeAnimationMaterial()->Shader();
        // The slice shader is chosen from the original shader, not the current one, so the result
        // does not depend on which effect was showing before.
        if (_effects & Sliced) return *settings.SliceShaderFor(shared.originalShader, transparent);
        return shared.originalShader;
    };
    for (const auto& [shared, transparent] : {std::pair{&_setup.opaque, false}, {&_setup.transparent, true}})
        if (const Shader& shader = shaderFor(*shared, transparent); shared->material->Shader() != shader)
            shared->material->SetShader(shader);
    // A reference may have gone empty since its view was added.
    for (const Item& item : _items)
        if (item) item->FollowGroupMaterial();
}

} // namespace VR::Views
