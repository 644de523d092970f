/*
 * Derives from a view the matrices and side planes by which objects are culled, without testing
 * near or far limits.
 */
#include "engine/render/backend/draw_call.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine::Backend {

Viewpoint::Viewpoint(const View& view, LayerMask cullingMask)
    : eye(view.eye.position),
      worldToView(glm::translate(glm::mat4_cast(glm::inverse(view.eye.rotation)), -eye)),
      worldToClip(view.projection * worldToView),
      pixelsPerRadian(view.projection[1][1] * view.size.y / 2),
      cullingMask(cullingMask) {
    for (int side = 0; side < 4; ++side) {
        // Sides 0 to 3 stand for x <= w, x >= -w, y <= w and y >= -w. Dividing by the normal's
        // length makes distances comparable with a radius.
        const Vec4 plane = glm::row(worldToClip, 3) + glm::row(worldToClip, side / 2) * (side % 2 ? 1.f : -1.f);
        sides[side] = plane / glm::length(Vec3(plane));
    }
}

bool Viewpoint::SeesSphere(Vec3 centre, float radius) const {
    return std::ranges::all_of(sides, [&](const Vec4& side) { return glm::dot(side, Vec4(centre, 1)) >= -radius; });
}

} // namespace Engine::Backend
