#pragma once

#include "engine/core/thread_time.h"
#include "engine/render/view.h"

#include <epoxy/gl.h>

#include <chrono>
#include <utility>

namespace Engine::Backend {

/// Owns one OpenGL name. Its context must be current when it is made and destroyed.
class GlObject {
public:
    enum class Kind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

    GlObject() = default;
    explicit GlObject(Kind kind);
    ~GlObject();
    GlObject(GlObject&& other) noexcept : _kind(other._kind), _name(std::exchange(other._name, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept;

    operator GLuint() const { return _name; }
    static std::size_t LiveCount();

private:
    Kind _kind = Kind::Buffer;
    GLuint _name = 0;
};

/// Counts its lifetime as time inside the driver. Never nest two.
class DriverCall {
public:
    explicit DriverCall(RenderStatistics& statistics) : _total(statistics.driverTime) {}
    ~DriverCall() { _total += ThreadTime() - _start; }
    DriverCall(const DriverCall&) = delete;
    DriverCall& operator=(const DriverCall&) = delete;

private:
    std::chrono::nanoseconds& _total;
    std::chrono::nanoseconds _start = ThreadTime();
};

/// The vertex inputs of assets/shaders/common.glsl.
namespace Attribute {
inline constexpr GLuint Position = 0, Normal = 1, Uv = 2, Color = 3, Object = 4, Custom0 = 5;
}

/// Points a vertex input at the bound array buffer. Whole-number types are normalised.
void SetAttribute(GLuint attribute, int components, GLenum type, std::size_t stride, std::size_t offset);

} // namespace Engine::Backend
