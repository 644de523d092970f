/*
 * Caches materials by id, making each from a clone of the source at the first request.
 */
#include "foundation/visual/material_provider.h"

#include "foundation/nodes/text_extensions.h"

using namespace Engine;

namespace Utilities {

std::shared_ptr<Material> MaterialProvider::GetMaterial(const std::string& id,
                                                        const std::shared_ptr<Material>& source) {
    // A known id returns the stored material, even if `source` is now a different one or null.
    if (const auto known = _materials.find(id); known != _materials.end()) return known->second;
    if (!source) return nullptr;

    // Cloned, so that the new name and shader do not reach the source.
    const auto material = source->Clone();
    material->SetName(id);
    if (Extensions::ContainsIgnoringCase(id, "transparent")) material->SetShader(Shader::Find(_transparentShader));
    return _materials[id] = material;
}

} // namespace Utilities
