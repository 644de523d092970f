/*
 * Draws off screen into renderbuffers and copies the colour out, either unchanged into a texture
 * or cropped and scaled into another framebuffer. Both copies end in Blit, which changes the read
 * and draw bindings and turns the scissor test off without restoring them, so callers must set
 * what they need afterwards.
 */
#include "engine/devices/backend/framebuffer.h"

#include "engine/devices/device_error.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

namespace Engine {
namespace {

// Attaches to whichever framebuffer is bound to GL_FRAMEBUFFER, so the caller binds its own first.
GLuint Attach(GLenum attachment, GLenum format, glm::ivec2 size) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

void Blit(GLuint from, glm::ivec2 corner, glm::ivec2 area, GLuint to, glm::ivec2 size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // A scissor rectangle left enabled would clip the blit.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(corner.x, corner.y, corner.x + area.x, corner.y + area.y, 0, 0, size.x, size.y,
                      GL_COLOR_BUFFER_BIT, area == size ? GL_NEAREST : GL_LINEAR);
}

} // namespace

Framebuffer::Framebuffer(glm::ivec2 size) : _size(size) {
    glGenFramebuffers(1, &_id);
    glBindFramebuffer(GL_FRAMEBUFFER, _id);
    _color = Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, size);
    _depth = Attach(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, size);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw DeviceError(
            fmt::format("The graphics driver cannot draw {} x {} pixels. Use a smaller size.", size.x, size.y));
}

Framebuffer::~Framebuffer() {
    glDeleteFramebuffers(1, &_id);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
}

void Framebuffer::CopyToTexture(unsigned texture) const {
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Left on, this would make the blit encode the colours for an sRGB texture. OpenGL ES has the
    // switch only with the extension.
    if (epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_sRGB_write_control")) glDisable(GL_FRAMEBUFFER_SRGB);
    Blit(_id, {}, _size, target, _size);
    glDeleteFramebuffers(1, &target);
}

void Framebuffer::CopyCropped(unsigned framebuffer, glm::ivec2 size) const {
    const Vec2 room = Vec2(_size) / Vec2(size);
    // The largest area with the target's proportions: for 1920 x 1080 into 960 x 960, room is (2,
    // 1.125), so the area is 1080 x 1080 and its corner (420, 0).
    const glm::ivec2 area = Vec2(size) * std::min(room.x, room.y);
    Blit(_id, (_size - area) / 2, area, framebuffer, size);
}

} // namespace Engine
