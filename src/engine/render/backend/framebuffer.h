#pragma once

#include "engine/render/backend/gl_object.h"
#include "engine/render/image.h"

namespace Engine::Backend {

/// An off-screen picture with a depth buffer.
class Framebuffer {
public:
    /// Throws if the device cannot make one of that size.
    explicit Framebuffer(glm::ivec2 size, int samples = 1);
    /// What smooths edges: four samples, or as many as the device allows.
    static int SmoothingSamples();

    GLuint Name() const { return _framebuffer; }
    glm::ivec2 Size() const { return _size; }
    /// A multisampled one has none.
    GLuint Texture() const { return _samples > 1 ? 0 : GLuint(_color); }

    /// Into a framebuffer of the same size; from a multisampled one, also of the same format.
    void CopyTo(GLuint target) const;
    /// The middle of it, of the target's shape, over the whole of a framebuffer of any size.
    void MirrorTo(GLuint target, glm::ivec2 size) const;
    Image Read() const;

private:
    glm::ivec2 _size;
    int _samples;
    GlObject _color;
    GlObject _depth{GlObject::Kind::Renderbuffer};
    GlObject _framebuffer{GlObject::Kind::Framebuffer};
};

} // namespace Engine::Backend
