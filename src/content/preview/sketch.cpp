/*
 * A small software rasteriser. `Sketch::Draw` derives one matrix that fits the focus into the
 * picture, then passes the shapes to a `Canvas`, opaque ones first. The canvas tests depth and
 * blends linear colour at each sample, and `Resolve` averages the samples into pixels at the end.
 */
#include "content/preview/sketch.h"

#include "content/surfaces/raster.h"

#include <glm/gtx/transform.hpp>

#include <algorithm>
#include <limits>

namespace Content {
namespace {

using Engine::Vec4;

// Counts along each axis, so a pixel has four samples.
constexpr int Supersampling = 2;

/// `normal` is in the view's frame, in which the viewer looks along +z.
Vec3 Lit(Vec3 color, Vec3 normal) {
    // The lights have a negative z because that side faces the viewer. A normal of (0, 0, -1) gets
    // about 0.2 + 0.53 + 0.14 = 0.87 of its colour.
    static const Vec3 key = glm::normalize(Vec3(-0.45f, 0.6f, -0.75f)), fill = glm::normalize(Vec3(0.7f, -0.1f, -0.6f)),
                      halfway = glm::normalize(key + Vec3(0, 0, -1));
    const float diffuse = 0.2f + 0.06f * normal.y + 0.75f * std::max(glm::dot(normal, key), 0.f) +
                          0.22f * std::max(glm::dot(normal, fill), 0.f);
    const float gloss = 0.1f * std::pow(std::max(glm::dot(normal, halfway), 0.f), 40.f);
    return color * diffuse + gloss;
}

/// Colours with their alpha multiplied in, and depths, at several samples a pixel.
class Canvas {
public:
    Canvas(int width, int height, Color background)
        : _width(width),
          _height(height),
          _colors(width * height, Vec4(ToLinear(background), 1) * background.a),
          _depths(width * height, std::numeric_limits<float>::max()) {}

    /// `toCanvas` leads from the surface's frame to samples. Faces that look away are left out.
    void Draw(const Surface& surface, const Surface::Level& level, const Mat4& toCanvas, float opacity) {
        std::vector<Vec3> points;
        for (const Vec3& position : surface.positions) points.push_back(toCanvas * Vec4(position, 1));
        // The scale is the same along each axis and poses are rigid, so normals need no inverse
        // transpose; normalising takes the scale out again.
        const glm::mat3 turn(toCanvas);
        for (const auto& [a, b, c] : level.triangles) {
            Cover(points[a], points[b], points[c], [&](std::size_t sample, Vec3 weights, float depth) {
                const auto blend = [&](const auto& values) {
                    return values[a] * weights.x + values[b] * weights.y + values[c] * weights.z;
                };
                const Vec3 color = Lit(blend(surface.colors), Engine::Normalized(turn * blend(surface.normals)));
                // Mixing the alpha along with the colour keeps it multiplied in: opacity 0.5 over
                // a clear sample leaves half the colour and alpha 0.5.
                _colors[sample] = glm::mix(_colors[sample], Vec4(color, 1), opacity);
                // A transparent surface leaves the depth alone, so it does not hide transparent
                // ones drawn after it.
                if (opacity == 1) _depths[sample] = depth;
            });
        }
    }

    Engine::Image Resolve() const {
        Engine::Image image(_width / Supersampling, _height / Supersampling);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                Vec4 sum;
                for (int i = 0; i < Supersampling * Supersampling; ++i)
                    sum += _colors[(y * Supersampling + i / Supersampling) * _width + x * Supersampling +
                                   i % Supersampling];
                // Dividing by the alpha undoes the multiplication, or edges against a clear
                // background would turn dark. With no alpha there is nothing to divide by.
                const Color color = FromLinear(sum.a > 0 ? Vec3(sum) / sum.a : Vec3());
                image.At(x, y) = Engine::Color32::From(color.WithAlpha(sum.a / (Supersampling * Supersampling)));
            }
        }
        return image;
    }

private:
    /// Calls `paint` for each sample at which the triangle is nearer than what is there.
    template <class Paint>
    void Cover(Vec3 a, Vec3 b, Vec3 c, Paint paint) const {
        const float area = ProjectedArea(a, b, c);
        // This also drops triangles seen edge-on, whose area is 0.
        if (area >= 0) return;
        const Vec2 size(_width, _height);
        // Adding a half selects samples by their centres: an extent from 2.3 to 5.8 gives 2 and 6,
        // for the centres 2.5 to 5.5. Clamping leaves an empty range for a triangle beside the
        // canvas.
        const glm::ivec2 low = glm::clamp(Vec2(glm::min(a, glm::min(b, c))) + 0.5f, Vec2(), size),
                         high = glm::clamp(Vec2(glm::max(a, glm::max(b, c))) + 0.5f, Vec2(), size);
        Rasterise(a, b, c, area, low, high, [&](int x, int y, float depth, float u, float v) {
            const std::size_t sample = std::size_t(y) * _width + x;
            if (depth < _depths[sample]) paint(sample, Vec3(1 - u - v, u, v), depth);
        });
    }

    int _width, _height;
    std::vector<Vec4> _colors;
    std::vector<float> _depths;
};

} // namespace

Bounds Sketch::GetBounds() const {
    // Starts without a value rather than with a default box, which would count as part of the
    // bounds.
    std::optional<Bounds> all;
    for (const Shape& shape : _shapes) {
        const Bounds bounds = shape.surface->GetBounds().Transformed(shape.pose);
        all = all.value_or(bounds);
        all->Encapsulate(bounds);
    }
    return all.value_or(Bounds());
}

Engine::Image Sketch::Draw(const View& view) const {
    const Vec3 forward = -glm::normalize(view.towardsViewer);
    // Looking almost straight up or down, the usual up direction is nearly parallel to the view
    // and would not fix its roll.
    const Vec3 up = std::abs(forward.y) > 0.99f ? Engine::Direction::Back : Engine::Direction::Up;
    const Mat4 toView = glm::mat4_cast(glm::inverse(Engine::LookRotation(forward, up)));
    const Bounds focus = view.focus.Transformed(toView);
    // Leaves a margin of 4%, and keeps a flat focus from causing a division by zero below.
    const Vec2 size = glm::max(Vec2(focus.Size()) * 1.04f, 1e-4f);
    const int width = view.width > 0 ? view.width : std::clamp(int(view.height * size.x / size.y), 16, view.height);

    const Vec2 samples = Vec2(width, view.height) * float(Supersampling);
    // The tighter of the two directions decides, so the focus fits in both.
    const float scale = std::min(samples.x / size.x, samples.y / size.y);
    // Read from right to left: turn into the view, centre the focus, scale to samples, move to the
    // middle of the canvas.
    const Mat4 toCanvas =
        glm::translate(Vec3(samples / 2.f, 0)) * glm::scale(Vec3(scale)) * glm::translate(-focus.Center()) * toView;

    Canvas canvas(int(samples.x), int(samples.y), view.background);
    // Opaque shapes must have left their depths before the transparent ones are blended over them.
    for (const bool transparent : {false, true})
        for (const Shape& shape : _shapes)
            if ((shape.transparency > 0) == transparent)
                canvas.Draw(*shape.surface, shape.surface->LevelWithin(view.error), toCanvas * shape.pose,
                            1 - shape.transparency);
    return canvas.Resolve();
}

} // namespace Content
