#include "anatomy/items/interactive_anatomy_item_instance_collection.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "foundation/visual/shader_props.h"

namespace VR::Views {
namespace {

void Switch(const InteractiveAnatomyItemInstanceCollection::SharedMaterial& shared, const Shader& effect, bool on) {
    const bool showing = shared.material->Shader() == effect;
    if (on != showing) shared.material->SetShader(on ? effect : shared.originalShader);
}

} // namespace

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
    if (value)
        for (const auto& material : {Material(), TransparentMaterial()})
            material->SetColor(ShaderProps::OutlineColor, highlight.GetColor(ShaderProps::OutlineColor));
    SetEffect(highlight.Shader(), highlight.Shader(), value);
}

void InteractiveAnatomyItemInstanceCollection::SetFaded(bool value) {
    const Shader& fade = _setup.materialSettings.FadeAnimationMaterial()->Shader();
    SetEffect(fade, fade, value);
}

void InteractiveAnatomyItemInstanceCollection::SetSliced(bool value) {
    const AnatomyMaterialSettings& settings = _setup.materialSettings;
    SetEffect(*settings.SliceShaderFor(OriginalShader(), false),
              *settings.SliceShaderFor(OriginalTransparentShader(), true), value);
}

void InteractiveAnatomyItemInstanceCollection::SetEffect(const Shader& opaque, const Shader& transparent, bool value) {
    Switch(_setup.opaque, opaque, value);
    Switch(_setup.transparent, transparent, value);
    for (const Item& item : _items)
        if (item) item->FollowGroupMaterial();
}

} // namespace VR::Views
