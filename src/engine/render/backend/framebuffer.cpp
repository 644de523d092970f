/*
 * Draws into an off-screen colour and depth picture and copies it elsewhere. Colour is a texture
 * for one sample and a renderbuffer for several, so a multisampled picture has to be copied into a
 * plain one before it can be sampled or read. Only the constructor restores the framebuffer
 * binding it found; the other methods that bind one leave theirs behind.
 */
#include "engine/render/backend/framebuffer.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Engine::Backend {

Framebuffer::Framebuffer(glm::ivec2 size, int samples)
    : _size(size), _samples(samples), _color(samples > 1 ? GlObject::Kind::Renderbuffer : GlObject::Kind::Texture) {
    const auto attach = [&](GLuint renderbuffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        // Depth and colour must agree in their number of samples, or the framebuffer is
        // incomplete. Zero asks for plain storage.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    };
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    attach(_depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    if (samples > 1) {
        attach(_color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    } else {
        glBindTexture(GL_TEXTURE_2D, _color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default filter expects mipmaps, and only level 0 exists.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    const GLfloat black[] = {0, 0, 0, 1};
    if (complete) glClearBufferfv(GL_COLOR, 0, black);
    // Restored before the throw, so that a failure leaves the caller's binding intact.
    glBindFramebuffer(GL_FRAMEBUFFER, bound);
    if (!complete)
        throw std::runtime_error(fmt::format("The graphics device cannot draw a picture of {} x {}", size.x, size.y));
}

int Framebuffer::SmoothingSamples() {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::clamp(most, 1, 4);
}

void Framebuffer::CopyTo(GLuint target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds the target for reading as well, which the blit had left on this framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void Framebuffer::MirrorTo(GLuint target, glm::ivec2 size) const {
    const Vec2 room = Vec2(_size) / Vec2(size);
    // The smaller ratio gives the largest area of the target's shape that fits. For 2000 x 1000
    // shown on 500 x 500 the ratios are 4 and 2, so the area is 1000 x 1000, from (500, 0) to
    // (1500, 1000).
    const glm::ivec2 area = Vec2(size) * std::min(room.x, room.y), from = (_size - area) / 2, to = from + area;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(from.x, from.y, to.x, to.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

Image Framebuffer::Read() const {
    Image image(_size.x, _size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

} // namespace Engine::Backend
