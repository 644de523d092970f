#pragma once

namespace Engine {
class Material;
}

namespace Utilities::StandardShaderUtils {

enum class BlendMode { Opaque, Cutout, Fade, Transparent };

/// Sets the blending, depth writes, keywords and queue of a material that has the "Standard" shader.
void SetBlendMode(Engine::Material& material, BlendMode blendMode);

} // namespace Utilities::StandardShaderUtils
