/*
 * Translates a blend mode into the material's blend factors, depth writes, keywords and render
 * queue. Every setting is written on each call, so that nothing of an earlier mode remains.
 */
#include "foundation/visual/standard_shader_utils.h"

#include "engine/render/material.h"
#include "foundation/visual/shader_props.h"

namespace Utilities::StandardShaderUtils {

void SetBlendMode(Engine::Material& material, BlendMode blendMode) {
    using enum BlendMode;
    using Engine::BlendFactor;
    namespace Queue = Engine::RenderQueue;
    // Checks only the two ends, so a new mode has to stand between them in the enum.
    if (blendMode < Opaque || blendMode > Transparent) throw std::out_of_range("blendMode");

    const bool blends = blendMode == Fade || blendMode == Transparent;
    // At alpha 0.25, Fade adds a quarter of the colour to three quarters of the background;
    // Transparent adds the colour whole, as already multiplied by alpha.
    material.SetInt(ShaderProps::SrcBlend, int(blendMode == Fade ? BlendFactor::SrcAlpha : BlendFactor::One));
    material.SetInt(ShaderProps::DstBlend, int(blends ? BlendFactor::OneMinusSrcAlpha : BlendFactor::Zero));
    material.SetInt(ShaderProps::ZWrite, !blends);
    material.SetKeyword("_ALPHATEST_ON", blendMode == Cutout);
    material.SetKeyword("_ALPHABLEND_ON", blendMode == Fade);
    material.SetKeyword("_ALPHAPREMULTIPLY_ON", blendMode == Transparent);
    material.SetRenderQueue(blends ? Queue::Transparent : blendMode == Cutout ? Queue::AlphaTest : -1);
}

} // namespace Utilities::StandardShaderUtils
