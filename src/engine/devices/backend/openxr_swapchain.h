#pragma once

#include "engine/devices/backend/framebuffer.h"
#include "engine/devices/backend/openxr_common.h"

namespace Engine::OpenXr {

/// The pictures of one eye. A frame is drawn into our own `Canvas()` and then copied, so that the renderer never meets
/// the runtime's formats, and the mirror window can show it after the runtime has taken its copy.
class Swapchain {
public:
    Swapchain(XrSession session, const XrViewConfigurationView& view);

    const Framebuffer& Canvas() const { return _canvas; }
    /// Hands what is on the canvas to the runtime.
    XrSwapchainSubImage Submit();

private:
    Framebuffer _canvas;
    Owned<XrSwapchain> _swapchain{nullptr, xrDestroySwapchain};
    std::vector<unsigned> _textures;
};

} // namespace Engine::OpenXr
