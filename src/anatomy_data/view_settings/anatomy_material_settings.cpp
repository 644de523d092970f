/*
 * Indexes the slicing variants by the name of the original shader, and picks one for a given
 * shader.
 */
#include "anatomy_data/view_settings/anatomy_material_settings.h"

namespace VR::Views {

AnatomyMaterialSettings::AnatomyMaterialSettings(Setup setup) : _setup(std::move(setup)) {
    // Reads `_setup`, since `setup` has been moved from. Each `original` must be non-null.
    for (const auto& [original, slice] : _setup.customShaderVariants)
        if (!_shaderMap.emplace(original->Name(), slice).second)
            throw std::invalid_argument(fmt::format("The shader \"{}\" has two slicing variants", original->Name()));
}

const Engine::Shader* AnatomyMaterialSettings::SliceShaderFor(const Engine::Shader& shader, bool transparent) const {
    // A shader's own variant wins whatever `transparent` says; the flag only chooses between the
    // two defaults.
    if (const auto found = _shaderMap.find(shader.Name()); found != _shaderMap.end()) return found->second;
    return transparent ? DefaultSliceTransparentShader() : DefaultSliceShader();
}

} // namespace VR::Views
