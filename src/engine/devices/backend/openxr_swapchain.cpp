/*
 * Keeps one eye's canvas and the runtime's swapchain of the same size. The constructor picks a
 * format, creates the swapchain and collects the GL names of its textures. For each frame Submit
 * borrows one of those textures, copies the canvas into it and gives it back, leaving the canvas
 * intact for Mirror.
 */
#include "engine/devices/backend/openxr_swapchain.h"

#include "engine/devices/device_error.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_GRAPHICS_API_OPENGL_ES
#include <openxr/openxr_platform.h>

#include <algorithm>

namespace Engine::OpenXr {
namespace {

/// Our pixels are sRGB already. A runtime takes any other format for linear, and the picture comes out pale.
std::int64_t ChooseFormat(XrSession session) {
    const auto offered = Enumerate<std::int64_t>(
        "list its picture formats", [&](auto... list) { return xrEnumerateSwapchainFormats(session, list...); });
    // The order is the preference: the sRGB formats come first, and plain RGBA is taken only when
    // neither is offered.
    for (const std::int64_t format : {GL_SRGB8_ALPHA8, GL_SRGB8, GL_RGBA8})
        if (std::ranges::count(offered, format)) return format;
    throw DeviceError("The OpenXR runtime offers no 8-bit picture format. Use another runtime, or --device window.");
}

// The GL and GL ES image structures are distinct types that begin with the same header, hence the
// template and the cast. `type` is set on each element before the runtime fills it.
template <class Image>
std::vector<unsigned> TexturesOf(XrSwapchain swapchain, XrStructureType type) {
    const auto list = [&](std::uint32_t capacity, std::uint32_t* count, Image* images) {
        return xrEnumerateSwapchainImages(swapchain, capacity, count,
                                          reinterpret_cast<XrSwapchainImageBaseHeader*>(images));
    };
    std::vector<unsigned> textures;
    for (const Image& image : Enumerate<Image>("list its pictures", list, {type})) textures.push_back(image.image);
    return textures;
}

} // namespace

Swapchain::Swapchain(XrSession session, const XrViewConfigurationView& view)
    : _canvas({view.recommendedImageRectWidth, view.recommendedImageRectHeight}) {
    const XrSwapchainCreateInfo info{.type = XR_TYPE_SWAPCHAIN_CREATE_INFO,
                                     .usageFlags = XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT |
                                                   XR_SWAPCHAIN_USAGE_SAMPLED_BIT | XR_SWAPCHAIN_USAGE_TRANSFER_DST_BIT,
                                     .format = ChooseFormat(session),
                                     .sampleCount = 1,
                                     .width = view.recommendedImageRectWidth,
                                     .height = view.recommendedImageRectHeight,
                                     .faceCount = 1,
                                     .arraySize = 1,
                                     .mipCount = 1};
    XrSwapchain swapchain = XR_NULL_HANDLE;
    Check(xrCreateSwapchain(session, &info, &swapchain), "create a swapchain");
    // Owned before the textures are listed, so that the swapchain is destroyed if that throws.
    _swapchain.reset(swapchain);
    _textures = epoxy_is_desktop_gl()
                    ? TexturesOf<XrSwapchainImageOpenGLKHR>(swapchain, XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR)
                    : TexturesOf<XrSwapchainImageOpenGLESKHR>(swapchain, XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_ES_KHR);
}

// OpenXR demands the order acquire, wait, write, release. The call leaves its framebuffer bound
// and the scissor test off, so later drawing must set what it needs.
XrSwapchainSubImage Swapchain::Submit() {
    std::uint32_t index = 0;
    const XrSwapchainImageAcquireInfo acquire{XR_TYPE_SWAPCHAIN_IMAGE_ACQUIRE_INFO};
    Check(xrAcquireSwapchainImage(_swapchain.get(), &acquire, &index), "lend a picture");
    // An acquired picture may still be in use by the compositor; the wait, without a time limit,
    // ends when it may be written.
    const XrSwapchainImageWaitInfo wait{.type = XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO, .timeout = XR_INFINITE_DURATION};
    Check(xrWaitSwapchainImage(_swapchain.get(), &wait), "free a picture");

    glBindFramebuffer(GL_FRAMEBUFFER, _lentFramebuffer);
    // The runtime chooses which picture it lends, so the one framebuffer gets the matching texture
    // attached each time.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textures.at(index), 0);
    // The bytes must arrive as they are, and not be encoded as sRGB a second time.
    if (epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_sRGB_write_control")) glDisable(GL_FRAMEBUFFER_SRGB);
    // A scissor box left over from drawing would clip the copy.
    glDisable(GL_SCISSOR_TEST);
    _canvas.CopyTo(_lentFramebuffer);

    const XrSwapchainImageReleaseInfo release{XR_TYPE_SWAPCHAIN_IMAGE_RELEASE_INFO};
    Check(xrReleaseSwapchainImage(_swapchain.get(), &release), "take a picture back");
    return {.swapchain = _swapchain.get(), .imageRect = {.extent = {_canvas.Size().x, _canvas.Size().y}}};
}

void Swapchain::Mirror(unsigned framebuffer, glm::ivec2 size) const {
    _canvas.MirrorTo(framebuffer, size);
}

} // namespace Engine::OpenXr
