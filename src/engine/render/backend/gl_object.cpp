/*
 * Creates and deletes OpenGL names along with their owners, and counts those alive. Name 0 means
 * that nothing is owned, as after a move.
 */
#include "engine/render/backend/gl_object.h"

namespace Engine::Backend {
namespace {

// Not synchronised, so objects must not be made or destroyed on two threads at once.
std::size_t liveCount = 0;

} // namespace

GlObject::GlObject(Kind kind) : _kind(kind) {
    switch (kind) {
    case Kind::Buffer: glGenBuffers(1, &_name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &_name); break;
    case Kind::Texture: glGenTextures(1, &_name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &_name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &_name); break;
    case Kind::Program: _name = glCreateProgram(); break;
    }
    if (_name) ++liveCount;
}

GlObject::~GlObject() {
    if (!_name) return;
    --liveCount;
    switch (_kind) {
    case Kind::Buffer: glDeleteBuffers(1, &_name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &_name); break;
    case Kind::Texture: glDeleteTextures(1, &_name); break;
    case Kind::Renderbuffer: glDeleteRenderbuffers(1, &_name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &_name); break;
    case Kind::Program: glDeleteProgram(_name); break;
    }
}

// Swapping hands the old name to `other`, whose destructor deletes it later; the count stays right
// because no name is made or lost.
GlObject& GlObject::operator=(GlObject&& other) noexcept {
    std::swap(_kind, other._kind);
    std::swap(_name, other._name);
    return *this;
}

std::size_t GlObject::LiveCount() {
    return liveCount;
}

void SetAttribute(GLuint attribute, int components, GLenum type, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    // With normalising, an unsigned byte of 255 reaches the shader as 1.0. A stride of 0 means
    // tightly packed values.
    glVertexAttribPointer(attribute, components, type, type != GL_FLOAT, GLsizei(stride),
                          reinterpret_cast<void*>(offset));
}

} // namespace Engine::Backend
