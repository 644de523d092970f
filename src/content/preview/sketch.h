#pragma once

#include "content/surfaces/surface.h"
#include "engine/render/image.h"

#include <memory>

namespace Content {

/// Draws surfaces without a graphics device, so that a build gives the same icons on every machine and a pack can be
/// looked at anywhere. Parallel projection under a fixed studio light; not the application's renderer.
class Sketch {
public:
    struct Shape {
        std::shared_ptr<const Surface> surface;
        Mat4 pose; ///< Rigid.
        float transparency = 0;
    };

    struct View {
        Vec3 towardsViewer = Engine::Direction::Forward;
        Bounds focus;  ///< What must fit into the picture.
        int width = 0; ///< 0 for as wide as the focus needs.
        int height = 1000;
        Color background = Color::Hex(0x1B1F27);
        float error = 0; ///< Chooses the level of detail.
    };

    void Add(Shape shape) { _shapes.push_back(std::move(shape)); }
    bool Empty() const { return _shapes.empty(); }
    Bounds GetBounds() const;
    Engine::Image Draw(const View& view) const;

private:
    std::vector<Shape> _shapes;
};

} // namespace Content
