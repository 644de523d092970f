/*
 * Builds a tube mesh in world space from the line's points. Edits only raise a flag; `Prepare`
 * rebuilds the mesh when that flag is set or the world points have moved.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/primitives.h"
#include "engine/scene/node.h"

namespace Engine {

LineRenderer::LineRenderer(Setup setup) : MeshRenderer(std::make_shared<Mesh>()), _setup(std::move(setup)) {
    SetMaterial(_setup.material ? std::move(_setup.material) : Material::Create("Line"));
}

void LineRenderer::SetColors(Color start, Color end) {
    Edit(_setup.startColor, start);
    Edit(_setup.endColor, end);
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
    std::vector<Vec3> points = _setup.points;
    if (!_setup.worldSpace)
        for (Vec3& point : points) point = GetNode().TransformPoint(point);
    return points;
}

Bounds LineRenderer::WorldBounds() const {
    const std::vector<Vec3> points = WorldPoints();
    // Starts at a real point, so the box does not stretch to the world's origin; a line without
    // points sits at its node.
    Bounds bounds = Bounds::Around(points.empty() ? GetNode().Position() : points[0], {});
    for (const Vec3& point : points) bounds.Encapsulate(Bounds::Around(point, Vec3(_setup.width)));
    return bounds;
}

Mat4 LineRenderer::Prepare() {
    std::vector<Vec3> points = WorldPoints();
    // Comparing the points catches a node that moved without an edit. The exchange stands first so
    // that the flag is cleared on every call.
    if (std::exchange(_edited, false) || points != _drawnPoints) {
        MeshData tube = Primitives::Tube(points, _setup.width / 2);
        // The tube's `uv.x` is the weight between the colours: 0 gives the start colour, 0.25 a
        // quarter of the way to the end.
        for (const Vec2& uv : tube.uvs)
            tube.colors.push_back(Color32::From(Lerp(_setup.startColor, _setup.endColor, uv.x)));
        _mesh->SetData(std::move(tube));
        _drawnPoints = std::move(points);
    }
    // The vertices are already in world space, so the node's transform must not be applied again.
    return Mat4(1);
}

} // namespace Engine
