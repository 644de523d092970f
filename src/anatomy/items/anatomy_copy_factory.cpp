/*
 * Builds a ghost from the source's mesh, a material made for it and the recorded local place, then
 * shows it before handing it out.
 */
#include "anatomy/items/anatomy_copy_factory.h"

#include "engine/render/material.h"
#include "vr_input/interaction/object_copy.h"

using namespace Engine;

namespace VR {

Ref<IObjectCopy> AnatomyCopyFactory::GetObjectCopy(const Views::AnatomyItemInstanceCopySettings& settings) const {
    // A default-made factory ends here, so callers must expect an empty result.
    if (!_ghostShader) return nullptr;
    // A material of its own lets each ghost have its own colour.
    const auto material = std::make_shared<Material>(*_ghostShader);
    material->SetColor(settings.color);

    const auto& place = settings.transformContainer;
    auto& copy = ::Views::GrabableItemCopy::Create({.source = settings.source,
                                                    .mesh = settings.mesh,
                                                    .material = material,
                                                    .parent = place.parent,
                                                    .localPose = {place.localPosition, place.localRotation},
                                                    .localScale = place.localScale});
    copy.Show();
    return copy;
}

} // namespace VR
