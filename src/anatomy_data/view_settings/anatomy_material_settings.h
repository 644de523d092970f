#pragma once

#include "engine/render/material.h"

#include <map>

namespace VR::Views {

/// A shader, and the one that draws the same material cut by the slicing plane.
struct ShaderVariant {
    const Engine::Shader* original = nullptr;
    const Engine::Shader* slice = nullptr;
};

/// What the headset's item views switch to while they are faded, highlighted or sliced. A plain value.
class AnatomyMaterialSettings {
public:
    using ShadersByName = std::map<std::string, const Engine::Shader*>;
    struct Setup {
        std::shared_ptr<Engine::Material> fadeAnimationMaterial, highlightMaterial;
        /// For a shader that has no variant of its own.
        const Engine::Shader *defaultSliceShader{}, *defaultSliceTransparentShader{};
        std::vector<ShaderVariant> customShaderVariants;
    };
    AnatomyMaterialSettings() = default;
    /// Throws `std::invalid_argument` if a shader has two variants.
    explicit AnatomyMaterialSettings(Setup setup);

    const std::shared_ptr<Engine::Material>& FadeAnimationMaterial() const { return _setup.fadeAnimationMaterial; }
    const std::shared_ptr<Engine::Material>& HighlightMaterial() const { return _setup.highlightMaterial; }
    const Engine::Shader* DefaultSliceShader() const { return _setup.defaultSliceShader; }
    const Engine::Shader* DefaultSliceTransparentShader() const { return _setup.defaultSliceTransparentShader; }
    /// From a shader's name to its slicing variant.
    const ShadersByName& ShaderMap() const { return _shaderMap; }
    /// The shader's own variant, or else the default.
    const Engine::Shader* SliceShaderFor(const Engine::Shader& shader, bool transparent) const;

private:
    Setup _setup;
    ShadersByName _shaderMap;
};

} // namespace VR::Views
