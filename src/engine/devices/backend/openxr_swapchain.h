#pragma once

#include "engine/devices/backend/openxr_common.h"
#include "engine/render/backend/framebuffer.h"

namespace Engine::OpenXr {

/// The pictures of one eye. A frame is drawn into our own `Canvas()` and then copied, so that the renderer never meets
/// the runtime's formats, and the mirror window can show it after the runtime has taken its copy.
class Swapchain {
public:
    Swapchain(XrSession session, const XrViewConfigurationView& view);

    const Backend::Framebuffer& Canvas() const { return _canvas; }
    /// Hands what is on the canvas to the runtime.
    XrSwapchainSubImage Submit();
    /// Fills another framebuffer with the middle of the canvas, undistorted.
    void Mirror(unsigned framebuffer, glm::ivec2 size) const;

private:
    Backend::Framebuffer _canvas;
    Backend::GlObject _lentFramebuffer{Backend::GlObject::Kind::Framebuffer};
    Owned<XrSwapchain> _swapchain{nullptr, xrDestroySwapchain};
    std::vector<unsigned> _textures;
};

} // namespace Engine::OpenXr
