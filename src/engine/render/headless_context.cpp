#include "engine/render/headless_context.h"

#include <epoxy/egl.h>
#include <fmt/format.h>

#include <stdexcept>

namespace Engine {
namespace {

void Require(bool done, const char* step) {
    if (!done)
        throw std::runtime_error(
            fmt::format("OpenGL is not available (no {}). Install libegl-mesa0 and libgl1-mesa-dri, "
                        "or the driver of your graphics card.",
                        step));
}

EGLDisplay OpenDisplay() {
    Require(epoxy_has_egl(), "EGL library");
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        const EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
        if (display && eglInitialize(display, nullptr, nullptr)) return display;
    }
    const EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    Require(display && eglInitialize(display, nullptr, nullptr), "EGL display");
    return display;
}

} // namespace

HeadlessContext::HeadlessContext() : _display(OpenDisplay()) {
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLint count = 0;
    Require(eglBindAPI(EGL_OPENGL_ES_API) && eglChooseConfig(_display, wanted, &_config, 1, &count) && count == 1,
            "EGL configuration");
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    _context = eglCreateContext(_display, _config, EGL_NO_CONTEXT, version);
    Require(_context && eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context), "OpenGL ES 3 context");
}

// The display is the process's and stays open. That also keeps the driver loaded, so leak reports can name it.
HeadlessContext::~HeadlessContext() {
    if (eglGetCurrentContext() == _context) eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
}

} // namespace Engine

/// Mesa, D-Bus and the OpenXR loader keep caches until the process ends. Read by the leak sanitizer, in builds that
/// have it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libgallium\nleak:libLLVM\nleak:libdbus\nleak:"
           "libopenxr_loader\n";
}
