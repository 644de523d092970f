#pragma once

#include "engine/render/mesh_renderer.h"

#include <vector>

namespace Engine {

/// Draws a line through some points, as a thin tube that takes any material. Its width is in metres of the world,
/// whatever the scale of its node.
class LineRenderer final : public MeshRenderer {
public:
    struct Setup {
        std::shared_ptr<Material> material; ///< A white "Line" if empty.
        std::vector<Vec3> points = std::vector<Vec3>(2);
        float width = 0.01f;
        bool worldSpace = false;
        Color startColor = Colors::White, endColor = Colors::White;
    };
    explicit LineRenderer(Setup setup);

    const std::vector<Vec3>& Points() const { return _setup.points; }
    void SetPoints(std::vector<Vec3> points) { Edit(_setup.points, std::move(points)); }
    /// Throws for an index beyond the points it has.
    void SetPoint(std::size_t index, Vec3 point) { Edit(_setup.points.at(index), point); }
    float Width() const { return _setup.width; }
    void SetWidth(float width) { Edit(_setup.width, width); }
    bool IsWorldSpace() const { return _setup.worldSpace; }
    void SetWorldSpace(bool worldSpace) { Edit(_setup.worldSpace, worldSpace); }
    void SetColors(Color start, Color end);

    Bounds WorldBounds() const override;
    Mat4 Prepare() override;

private:
    template <class T>
    void Edit(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        _edited = true;
        Changed();
    }
    std::vector<Vec3> WorldPoints() const;

    Setup _setup;
    std::vector<Vec3> _drawnPoints;
    bool _edited = true;
};

} // namespace Engine
