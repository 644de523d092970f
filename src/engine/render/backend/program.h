#pragma once

#include "engine/render/backend/gl_object.h"
#include "engine/render/shader.h"

#include <string>
#include <vector>

namespace Engine::Backend {

/// One compiled variant of a shader's pass. One that does not compile logs why, and draws nothing.
struct Program {
    /// A uniform that takes its value from the property of its name.
    struct Uniform {
        PropertyId id;
        GLint location;
        GLenum type;
        Vec4 value; ///< As last set.

        /// Only while the program is in use.
        void Upload() const;
    };
    /// A sampler, whose texture unit is its place in `samplers`.
    struct Sampler {
        PropertyId id;
        GLenum target;
    };
    /// The last unit that every device has is kept for the `ObjectTable`.
    static constexpr int ObjectsUnit = 15;

    Program(const ShaderPass& pass, const std::vector<std::string>& defines);

    GlObject name;
    std::vector<Uniform> uniforms;
    std::vector<Sampler> samplers;
    GLint objectToWorld = -1, worldToClip = -1, clipToWorld = -1, worldToView = -1;
    std::uint64_t view = 0; ///< Whose matrices it holds.

private:
    void FindUniforms();
};

} // namespace Engine::Backend
