// System::CreateSession has a file to itself, because X11's macros clash with the engine's names.
#include "engine/devices/backend/openxr_system.h"
#include "engine/devices/device_error.h"

#include <epoxy/egl.h>
#include <epoxy/glx.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string_view>

#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_GRAPHICS_API_OPENGL_ES
#define XR_USE_PLATFORM_EGL
#define XR_USE_PLATFORM_XLIB
#include <openxr/openxr_platform.h>

namespace Engine::OpenXr {
namespace {

// Throws a DeviceError unless the extension was enabled on the instance. Has knows just the names
// that CreateInstance picked from WantedExtensions, so an extension required here must stand in
// that list too, or the check fails on every runtime. The advice closes the message, so it should
// tell the user what to do.
void Require(const System& system, const char* extension, std::string_view advice) {
    if (!system.Has(extension)) throw DeviceError(fmt::format("The OpenXR runtime lacks {}. {}", extension, advice));
}

/// A runtime refuses the session unless it has been asked this.
XrVersion LeastGraphicsVersion(const System& system) {
    constexpr std::string_view Advice = "Use a runtime that supports OpenGL, or --device window.";
    // The answer depends on the GL context that is current on this thread, so one must be current
    // before this runs. Desktop GL and GL ES have separate extensions, structures and functions,
    // and the two paths must not be mixed.
    if (epoxy_is_desktop_gl()) {
        Require(system, XR_KHR_OPENGL_ENABLE_EXTENSION_NAME, Advice);
        XrGraphicsRequirementsOpenGLKHR needs{XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_KHR};
        const auto ask = system.Function<PFN_xrGetOpenGLGraphicsRequirementsKHR>("xrGetOpenGLGraphicsRequirementsKHR");
        Check(ask(system.Instance(), system.Id(), &needs), "name its OpenGL version");
        return needs.minApiVersionSupported;
    }
    Require(system, XR_KHR_OPENGL_ES_ENABLE_EXTENSION_NAME, Advice);
    XrGraphicsRequirementsOpenGLESKHR needs{XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_ES_KHR};
    const auto ask = system.Function<PFN_xrGetOpenGLESGraphicsRequirementsKHR>("xrGetOpenGLESGraphicsRequirementsKHR");
    Check(ask(system.Instance(), system.Id(), &needs), "name its OpenGL ES version");
    return needs.minApiVersionSupported;
}

// Describes the current EGL context to the runtime. EGL does not hand out the config of a context
// directly, so its ID is queried and then looked up.
XrGraphicsBindingEGLMNDX EglBinding() {
    XrGraphicsBindingEGLMNDX binding{.type = XR_TYPE_GRAPHICS_BINDING_EGL_MNDX,
                                     .getProcAddress = eglGetProcAddress,
                                     .display = eglGetCurrentDisplay(),
                                     .context = eglGetCurrentContext()};
    // The ID stays 0 if the query fails or the context was made without a config. The lookup is
    // then skipped and binding.config stays null.
    EGLint id = 0, count = 0;
    eglQueryContext(binding.display, binding.context, EGL_CONFIG_ID, &id);
    // With EGL_CONFIG_ID in the list EGL ignores other attributes, so at most the one config that
    // the context was made with can match, and room for one is enough.
    const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
    if (id != 0) eglChooseConfig(binding.display, wanted, &binding.config, 1, &count);
    return binding;
}

// The GLX counterpart of EglBinding. Besides the config it must name the X visual, which is read
// from the config that was found.
XrGraphicsBindingOpenGLXlibKHR XlibBinding() {
    XrGraphicsBindingOpenGLXlibKHR binding{.type = XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR,
                                           .xDisplay = glXGetCurrentDisplay(),
                                           .glxDrawable = glXGetCurrentDrawable(),
                                           .glxContext = glXGetCurrentContext()};
    int id = 0, screen = 0, count = 0, visual = 0;
    glXQueryContext(binding.xDisplay, binding.glxContext, GLX_FBCONFIG_ID, &id);
    glXQueryContext(binding.xDisplay, binding.glxContext, GLX_SCREEN, &screen);
    const int wanted[] = {GLX_FBCONFIG_ID, id, None};
    // The array belongs to the caller and is freed with XFree; the config copied out of it stays
    // valid. If nothing matches, glxFBConfig stays null and visualid 0.
    if (GLXFBConfig* configs = glXChooseFBConfig(binding.xDisplay, screen, wanted, &count)) {
        binding.glxFBConfig = configs[0];
        glXGetFBConfigAttrib(binding.xDisplay, configs[0], GLX_VISUAL_ID, &visual);
        binding.visualid = std::uint32_t(visual);
        XFree(configs);
    }
    return binding;
}

// Looks for the layer's name anywhere in the variable, since it holds a list of longer names. An
// unset variable gives null, which must be ruled out before a string_view is made of it.
bool ValidationLayerOn() {
    const char* layers = std::getenv("XR_ENABLE_API_LAYERS");
    return layers && std::string_view(layers).find("core_validation") != std::string_view::npos;
}

// A template, because the two bindings are unrelated structures; the runtime tells them apart by
// their `type`. The binding travels in the `next` chain and need only live until xrCreateSession
// returns.
Owned<XrSession> CreateWith(const System& system, const auto& binding) {
    const XrSessionCreateInfo info{.type = XR_TYPE_SESSION_CREATE_INFO, .next = &binding, .systemId = system.Id()};
    XrSession session = XR_NULL_HANDLE;
    // The result is not passed to Check at once, so that the one refusal with a known cause can be
    // given its own advice first.
    const XrResult result = xrCreateSession(system.Instance(), &info, &session);
    // The core validation layer knows no EGL binding, and refuses every session that names one.
    if (binding.type == XR_TYPE_GRAPHICS_BINDING_EGL_MNDX && result == XR_ERROR_VALIDATION_FAILURE &&
        ValidationLayerOn())
        throw DeviceError(
            "The OpenXR validation layer refused the EGL binding, which it does not know. Leave the layer "
            "out of XR_ENABLE_API_LAYERS, or run on an X display, without --headless.");
    Check(result, "start a session");
    return {session, xrDestroySession};
}

} // namespace

// The version is asked for first because OpenXR demands that call before xrCreateSession. The
// binding is chosen last, by whichever window system the current context came from.
Owned<XrSession> System::CreateSession() const {
    const XrVersion least = LeastGraphicsVersion(*this);
    const int major = XR_VERSION_MAJOR(least), minor = XR_VERSION_MINOR(least);
    // epoxy_gl_version gives ten times the major version plus the minor. If the runtime needs 4.3,
    // the bound is 43: a 4.1 context gives 41 and is refused, a 4.6 context gives 46 and passes.
    if (epoxy_gl_version() < major * 10 + minor)
        throw DeviceError(
            fmt::format("The OpenXR runtime needs OpenGL {}.{}. Update the graphics driver.", major, minor));

    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return CreateWith(*this, XlibBinding());
    Require(*this, XR_MNDX_EGL_ENABLE_EXTENSION_NAME, "Run on an X display, without --headless.");
    return CreateWith(*this, EglBinding());
}

} // namespace Engine::OpenXr
