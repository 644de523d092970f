/*
 * Builds shapes from sheets of vertices that all pass through `AddGrid`. Round shapes turn a
 * profile about the y axis with `Turn`; `Lathe` derives the normals from the profile, while the
 * sphere, capsule and torus supply exact ones. A profile's direction decides which side is the
 * front: running upwards at the outside, it faces outwards.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <numbers>

namespace Engine::Primitives {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

struct Vertex {
    Vec3 position, normal;
    Vec2 uv;
};

/// Adds a sheet of vertices, whose front is the side from which columns run to the right and rows run up.
template <class VertexAt>
void AddGrid(MeshData& mesh, int columns, int rows, VertexAt vertexAt) {
    // The offset lets several sheets share one mesh, as the six faces of a box do.
    const auto first = std::uint32_t(mesh.positions.size());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Vertex vertex = vertexAt(column, row);
            mesh.positions.push_back(vertex.position);
            mesh.normals.push_back(vertex.normal);
            mesh.uvs.push_back(vertex.uv);
        }
    }
    const auto addTriangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& at = mesh.positions;
        // Triangles collapse where a ring shrinks to a pole or a profile repeats a point. The
        // comparison is exact, so callers must make such points truly equal.
        if (at[a] != at[b] && at[b] != at[c] && at[c] != at[a]) mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            const std::uint32_t low = first + row * columns + column, high = low + columns;
            addTriangle(low, high, low + 1);
            addTriangle(high, high + 1, low + 1);
        }
    }
}

std::shared_ptr<Mesh> Rectangle(Vec3 right, Vec3 up) {
    MeshData mesh;
    AddGrid(mesh, 2, 2, [&](int x, int y) {
        // The corners are 0 or 1, so the sheet is centred on the origin. `cross(up, right)` is the
        // front given by the winding in `AddGrid`.
        return Vertex{right * (x - 0.5f) + up * (y - 0.5f), Normalized(glm::cross(up, right)), Vec2(x, y)};
    });
    return std::make_shared<Mesh>(std::move(mesh));
}

/// Adds part of a circle to a profile; angles rise from the horizontal.
void AddArc(std::vector<Vec2>& profile, Vec2 centre, float radius, float from, float to, int steps) {
    for (int step = 0; step <= steps; ++step) {
        const float angle = glm::mix(from, to, float(step) / steps), cosine = std::cos(angle);
        // The cosine at a right angle is not quite 0 in floats. Left so, a pole would become a
        // tiny ring and its collapsed triangles would pass for real ones.
        profile.push_back(centre + radius * Vec2(std::abs(cosine) < 1e-6f ? 0 : cosine, std::sin(angle)));
    }
}

Vec2 ProfileNormal(std::span<const Vec2> profile, int index) {
    const int last = int(profile.size()) - 1;
    const Vec2 point = profile[index];
    // The two neighbouring directions are averaged, and at either end one of them is zero. A
    // repeated point makes a hard edge: each copy sees a zero step towards the other and takes the
    // direction of its own side only. At a cylinder's lower rim the first copy thus points down,
    // (0, -1), and the second outwards, (1, 0).
    const Vec2 along =
        Normalized(point - profile[std::max(index - 1, 0)]) + Normalized(profile[std::min(index + 1, last)] - point);
    return Normalized(Vec2(along.y, -along.x));
}

template <class NormalAt>
std::shared_ptr<Mesh> Turn(std::span<const Vec2> profile, int segments, NormalAt normalAt) {
    MeshData mesh;
    AddGrid(mesh, segments + 1, int(profile.size()), [&](int column, int row) {
        // The last column wraps to angle 0 and lands exactly on the first. It is a separate column
        // because its texture coordinate is 1 rather than 0.
        const float angle = 2 * Pi * (column % segments) / segments;
        const auto turned = [&](Vec2 v) { return Vec3(v.x * std::cos(angle), v.y, v.x * std::sin(angle)); };
        return Vertex{turned(profile[row]), turned(normalAt(row)),
                      Vec2(float(column) / segments, float(row) / (profile.size() - 1))};
    });
    return std::make_shared<Mesh>(std::move(mesh));
}

} // namespace

std::shared_ptr<Mesh> Quad(Vec2 size) {
    return Rectangle(Direction::Right * size.x, Direction::Up * size.y);
}

std::shared_ptr<Mesh> Floor(Vec2 size) {
    return Rectangle(Direction::Right * size.x, Direction::Forward * size.y);
}

std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments) {
    // From the outer edge inwards, the profile's direction is (-1, 0) and its normal (0, 1), so
    // the ring faces up.
    return Lathe(std::array{Vec2(outerRadius, 0), Vec2(innerRadius, 0)}, segments);
}

std::shared_ptr<Mesh> Box(Vec3 size) {
    // With 0 segments each face has two lines and no lean, so `lean` returns before it would
    // divide by `segments`.
    return RoundedBox(size, 0, 0);
}

std::shared_ptr<Mesh> RoundedBox(Vec3 size, float radius, int segments) {
    using namespace Direction;
    // A larger radius would make `core` negative and turn the box inside out.
    radius = std::min({radius, size.x / 2, size.y / 2, size.z / 2});
    const Vec3 core = size * 0.5f - radius;
    // With 2 segments there are six lines: 0 to 2 on the low side of the core and 3 to 5 on the
    // high side. Their steps are -2, -1, 0, 0, 1, 2, and the flat part lies between the two zeros.
    const int lines = 2 * (segments + 1);
    // For each grid line across a face: on which side of the core it lies, and how far its normal leans outwards.
    const auto side = [&](int line) { return line <= segments ? -1.f : 1.f; };
    const auto lean = [&](int line) {
        const int steps = line <= segments ? line - segments : line - segments - 1;
        // The tangent spaces the normals by equal angles. At the outermost line it is 1, a lean of
        // 45 degrees, where the neighbouring face's edge meets this one.
        return steps == 0 ? 0 : std::tan(Pi / 4 * steps / segments);
    };
    MeshData mesh;
    for (const Vec3 face : {Right, Left, Up, Down, Forward, Back}) {
        // The top and bottom faces need another up, as the cross product with a parallel one would
        // be zero.
        const Vec3 up = face.y == 0 ? Up : Forward, right = glm::cross(face, up);
        AddGrid(mesh, lines, lines, [&](int x, int y) {
            const Vec3 normal = glm::normalize(face + right * lean(x) + up * lean(y));
            const Vec3 position = (face + right * side(x) + up * side(y)) * core + normal * radius;
            // The lower limit avoids dividing by zero when a side has no length.
            const Vec3 fraction = position / glm::max(size, 1e-9f);
            return Vertex{position, normal, Vec2(glm::dot(fraction, right), glm::dot(fraction, up)) + 0.5f};
        });
    }
    return std::make_shared<Mesh>(std::move(mesh));
}

std::shared_ptr<Mesh> Sphere(float radius, int segments) {
    std::vector<Vec2> profile;
    // At least two steps, since one would leave only the poles and no surface between them.
    AddArc(profile, {}, radius, -Pi / 2, Pi / 2, std::max(segments / 2, 2));
    return Turn(profile, segments, [&](int row) { return profile[row] / radius; });
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    const Vec2 low(radius, -height / 2), high(radius, height / 2);
    // The rims appear twice for a sharp edge between cap and side; the strip between the copies
    // has no area and is skipped.
    return Lathe(std::array{Vec2(0, low.y), low, low, high, high, Vec2(0, high.y)}, segments);
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    const Vec2 rim(radius, -height / 2);
    return Lathe(std::array{Vec2(0, rim.y), rim, rim, Vec2(0, height / 2)}, segments);
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments) {
    // The height includes both caps: 2 with a radius of 0.5 puts their centres at -0.5 and 0.5. A
    // height below twice the radius gives a sphere.
    const Vec2 top(0, std::max(height / 2 - radius, 0.f));
    const int steps = std::max(segments / 4, 1);
    std::vector<Vec2> profile;
    AddArc(profile, -top, radius, -Pi / 2, 0, steps);
    AddArc(profile, top, radius, 0, Pi / 2, steps);
    // The lower arc has `steps + 1` points, so row `steps` is still measured from the lower
    // centre.
    return Turn(profile, segments, [&](int row) { return (profile[row] - (row <= steps ? -top : top)) / radius; });
}

std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
    const Vec2 centre(radius, 0);
    std::vector<Vec2> profile;
    // Starting at the inner side and passing the bottom first makes the profile rise on the
    // outside, so the front faces out.
    AddArc(profile, centre, tubeRadius, -Pi, Pi, tubeSegments);
    return Turn(profile, segments, [&](int row) { return (profile[row] - centre) / tubeRadius; });
}

std::shared_ptr<Mesh> Lathe(std::span<const Vec2> profile, int segments) {
    return Turn(profile, segments, [&](int row) { return ProfileNormal(profile, row); });
}

MeshData Tube(std::span<const Vec3> points, float radius, int sides) {
    MeshData mesh;
    const int count = int(points.size());
    // A single point has no direction, and the texture coordinate below divides by `count - 1`.
    if (count < 2) return mesh;
    // Each ring is the one before it turned as little as possible, so the tube does not twist.
    std::vector<Quat> rings;
    for (int i = 0; i < count; ++i) {
        const Quat previous = rings.empty() ? Quat() : rings.back();
        const Vec3 along = Normalized(Normalized(points[i] - points[std::max(i - 1, 0)]) +
                                      Normalized(points[std::min(i + 1, count - 1)] - points[i]));
        // Where points coincide or the path turns straight back there is no direction, and the
        // ring keeps the previous turn.
        rings.push_back(along == Vec3(0) ? previous : FromToRotation(previous * Direction::Up, along) * previous);
    }
    // Columns run round the tube and rows along it, yet the first texture coordinate follows the
    // length and the second the circumference.
    AddGrid(mesh, sides + 1, count, [&](int column, int row) {
        const float angle = 2 * Pi * (column % sides) / sides;
        const Vec3 normal = rings[row] * Vec3(std::cos(angle), 0, std::sin(angle));
        return Vertex{points[row] + normal * radius, normal, Vec2(float(row) / (count - 1), float(column) / sides)};
    });
    return mesh;
}

} // namespace Engine::Primitives
