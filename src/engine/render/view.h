#pragma once

#include "engine/core/math.h"

#include <chrono>
#include <cstddef>

namespace Engine {

/// One picture to be drawn: a window's, or one eye's.
struct View {
    Pose eye;        ///< In the world; it looks along +z.
    Mat4 projection; ///< From `Perspective` or `OffCentrePerspective`.
    glm::ivec2 size; ///< In pixels.
    /// A framebuffer of the current context, not multisampled, with a 24-bit depth buffer. 0 is the window's.
    /// It receives sRGB values as they are.
    unsigned framebuffer = 0;
    bool overlays = true; ///< Whether screen-space geometry is drawn over it.
    /// A `Backend::Framebuffer` of this size, so that a picture smoothed with samples resolves straight into it.
    bool ownPicture = false;
};

/// `fieldOfView` is vertical, in degrees.
Mat4 Perspective(float fieldOfView, float aspect, float nearClip, float farClip);
/// `tangents` bounds the view on a plane 1 m ahead, so its left and bottom are negative.
Mat4 OffCentrePerspective(Rect tangents, float nearClip, float farClip);

/// What the last `Graphics::Draw` or `Capture` cost.
struct RenderStatistics {
    std::size_t draws = 0, triangles = 0;          ///< Of one view.
    std::size_t uploadedBytes = 0;                 ///< Geometry and texels sent to the device.
    std::size_t waitingRenderers = 0;              ///< Not shown yet, as their geometry is still to be uploaded.
    std::size_t deviceObjects = 0;                 ///< Live buffers, textures, programs and the like.
    std::chrono::nanoseconds time{}, driverTime{}; ///< On the main thread: in all, and inside the driver.
};

} // namespace Engine
