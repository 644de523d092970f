#pragma once

namespace Engine {

/// An OpenGL ES 3 context without a window or display, current on the creating thread for as long as it lives.
/// It has no framebuffer of its own: draw with `Graphics::Capture`, or into a `RenderTexture`.
class HeadlessContext {
public:
    /// Throws `std::runtime_error` with a line that says what to install.
    HeadlessContext();
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    /// The `EGLDisplay`, `EGLConfig` and `EGLContext`, for a headset runtime's graphics binding.
    void* Display() const { return _display; }
    void* Config() const { return _config; }
    void* Context() const { return _context; }

private:
    void* _display = nullptr;
    void* _config = nullptr;
    void* _context = nullptr;
};

} // namespace Engine
