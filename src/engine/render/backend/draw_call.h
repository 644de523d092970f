#pragma once

#include "engine/render/backend/gl_object.h"
#include "engine/render/backend/range_allocator.h"
#include "engine/scene/layer.h"

#include <array>

namespace Engine {
class Material;
class PropertyBlock;
} // namespace Engine

namespace Engine::Backend {

/// Some triangles and how to draw them. What it points to must last until the view is finished.
struct DrawCall {
    const Material* material = nullptr;
    /// Values that hold over the material's, the strongest first.
    std::array<const PropertyBlock*, 2> overrides{};
    GLuint vertexArray = 0; ///< 0 for one triangle over the whole view.
    GLuint indexBuffer = 0;
    Range indices;
    const Mat4* toWorld = nullptr; ///< None for a batch, whose objects are in the `ObjectTable`.
    bool mirrored = false;

    // The order within a view.
    int queue = 0;
    int sortingOrder = 0;
    float distance = 0;
    std::size_t sequence = 0;
};

/// What deciding on a view's draw calls needs to know about it.
struct Viewpoint {
    Viewpoint(const View& view, LayerMask cullingMask);

    bool SeesSphere(Vec3 centre, float radius) const;

    Vec3 eye;
    Mat4 worldToView, worldToClip;
    float pixelsPerRadian;
    LayerMask cullingMask;
    std::array<Vec4, 4> sides; ///< The planes around the view, facing inwards.
};

} // namespace Engine::Backend
