#pragma once

#include "engine/core/math.h"

namespace Engine {

/// Colour, depth and stencil to draw into where there is no window. Needs its GL context for all its life.
class Framebuffer {
public:
    explicit Framebuffer(glm::ivec2 size);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    unsigned Id() const { return _id; }
    glm::ivec2 Size() const { return _size; }

    /// Copies the bytes as they are into a texture of the same size, even an sRGB one.
    void CopyToTexture(unsigned texture) const;
    /// Fills another framebuffer with the middle of this one, undistorted.
    void CopyCropped(unsigned framebuffer, glm::ivec2 size) const;

private:
    glm::ivec2 _size;
    unsigned _id = 0, _color = 0, _depth = 0;
};

} // namespace Engine
