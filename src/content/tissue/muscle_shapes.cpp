/*
 * Builds closed, coloured muscle meshes from knots, either as one spindle or as a sheet across
 * several fibres. Both forms resample their curves at even distances, lay down rings of equally
 * many points in order along the muscle, and leave it to one function to join the rings. One
 * streak value per lengthwise line drives relief, shade and the ragged border of the tendon
 * together, so a bundle keeps its look from end to end.
 */
#include "content/tissue/muscle_shapes.h"

#include <numbers>

namespace Content {
namespace {

constexpr Color Tendon = Color::Hex(0xe6dccb);
constexpr float Pi = std::numbers::pi_v<float>;

/// Points in rows, all of one length.
using Grid = std::vector<std::vector<Vec3>>;

/// From -1 to 1: how far a bundle of fibres stands out from its neighbours.
float Bundle(std::size_t index) {
    // Even indices land in 0.1 to 1 and odd ones in -1 to -0.1, so neighbours always differ in
    // sign; the sines only vary by how much.
    const auto at = float(index);
    return (index % 2 == 0 ? 0.55f : -0.55f) + 0.3f * std::sin(at * 1.3f) + 0.15f * std::sin(at * at);
}

Color Flesh(Color colour, std::size_t bundle, float tendon) {
    return Engine::Lerp((colour * (1 + 0.09f * Bundle(bundle))).WithAlpha(1), Tendon, tendon);
}

float Length(std::span<const Knot> knots) {
    float length = 0;
    for (std::size_t i = 1; i < knots.size(); ++i) length += glm::distance(knots[i - 1].position, knots[i].position);
    return length;
}

/// `count` knots at even distances along the smooth curve through the given ones.
std::vector<Knot> Resampled(std::span<const Knot> knots, std::size_t count) {
    // The count must be at least 2, because the stride divides by one less. A curve 100 long with
    // a count of 5 gives knots at 0, 25, 50, 75 and its end.
    const std::vector<Knot> curve = Spline(knots, 12);
    const float stride = Length(curve) / float(count - 1);
    std::vector<Knot> even{curve.front()};
    float covered = 0;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const Knot &from = curve[i - 1], &to = curve[i];
        const float span = glm::distance(from.position, to.position);
        // Stops one short of the count, since the last knot is set below. A step of no length
        // never gets inside, so the division by span holds.
        while (even.size() + 1 < count && stride * float(even.size()) < covered + span) {
            const float t = (stride * float(even.size()) - covered) / span;
            even.push_back({glm::mix(from.position, to.position, t), glm::mix(from.radii, to.radii, t)});
        }
        covered += span;
    }
    // Puts the last knot exactly on the curve's end, whatever rounding did to the strides, and
    // fills up a curve that has no length.
    even.resize(count, curve.back());
    return even;
}

/// Joins the mesh's points, which are rings of `sides` each, into a closed surface that faces outward.
void JoinRings(Mesh& mesh, std::uint32_t sides) {
    // Rings must lie one after another in the mesh, and `sides` must be even for the zips at the
    // ends to close: six sides give the pairs 0-5 and 1-4, four triangles in all. Walls and ends
    // are wound alike, so one flip at the end can turn the whole surface outward.
    const auto lastRing = std::uint32_t(mesh.positions.size()) - sides;
    for (std::uint32_t ring = 0; ring < lastRing; ring += sides) {
        for (std::uint32_t side = 0; side < sides; ++side) {
            const std::uint32_t a = ring + side, b = ring + (side + 1) % sides;
            mesh.triangles.push_back({a, b, b + sides});
            mesh.triangles.push_back({a, b + sides, a + sides});
        }
    }
    // The ends are zipped from both sides, which also suits a long, curved edge.
    for (std::uint32_t a = 0, b = sides - 1; a + 1 < b; ++a, --b) {
        mesh.triangles.push_back({a, b, a + 1});
        mesh.triangles.push_back({a + 1, b, b - 1});
        mesh.triangles.push_back({lastRing + a, lastRing + a + 1, lastRing + b});
        mesh.triangles.push_back({lastRing + a + 1, lastRing + b - 1, lastRing + b});
    }
    if (mesh.Volume() < 0) mesh.Flip();
}

/// The middle surface of a sheet; each row crosses all the fibres.
Grid SpanFibres(const std::vector<std::vector<Knot>>& fibres) {
    const float longest = std::ranges::max(fibres | std::views::transform(Length));
    // Every fibre gets the same number of rows, whatever its own length, so that row n of each can
    // be strung into one crossing. A longest fibre of 150 gives 30 rows.
    const auto rows = std::size_t(std::clamp(longest / 5, 12.f, 64.f));
    std::vector<std::vector<Knot>> crossings(rows);
    for (const auto& fibre : fibres) {
        const std::vector<Knot> even = Resampled(fibre, rows);
        for (std::size_t row = 0; row < rows; ++row) crossings[row].push_back(even[row]);
    }
    const float widest = std::ranges::max(crossings | std::views::transform(Length));
    // The steps are per gap between fibres, so there must be two fibres or more. With four fibres
    // and a widest crossing of 100, 25 / 3 + 1 makes 9 steps in each gap.
    const int steps = int(std::clamp(widest / 4, 10.f, 64.f)) / int(fibres.size() - 1) + 1;
    Grid grid;
    for (const auto& crossing : crossings) {
        std::vector<Vec3>& row = grid.emplace_back();
        for (const Knot& knot : Spline(crossing, steps)) row.push_back(knot.position);
    }
    return grid;
}

Vec3 NormalAt(const Grid& grid, std::size_t row, std::size_t column) {
    // The end rows borrow their neighbour's, since fibres may meet there in a point.
    row = std::clamp<std::size_t>(row, 1, grid.size() - 2);
    const std::vector<Vec3>& points = grid[row];
    // At the first and last column the difference is taken to one side only, as there is no
    // neighbour beyond.
    const Vec3 across = points[std::min(column + 1, points.size() - 1)] - points[column == 0 ? 0 : column - 1];
    return Engine::Normalized(glm::cross(grid[row + 1][column] - grid[row - 1][column], across));
}

/// 1 where a sheet is all tendon, 0 where it is all flesh.
float TendonShare(const MuscleSheetSetup& setup, float along) {
    float share = 0;
    // A reach of 0.2 is all tendon up to 0.16, half at 0.2 and all flesh from 0.24. A reach of 0
    // has to be skipped, or the same blend would make the very end half tendon. Taking the
    // greatest share, not the sum, keeps overlaps within 1.
    for (const auto& [reach, distance] : {std::pair(setup.tendon.x, along), std::pair(setup.tendon.y, 1 - along)})
        if (reach > 0) share = std::max(share, 1 - glm::smoothstep(reach - 0.04f, reach + 0.04f, distance));
    for (const float band : setup.bands)
        share = std::max(share, 1 - glm::smoothstep(0.004f, 0.022f, std::abs(along - band)));
    return share;
}

/// From 0 at either end of [0, 1] to 1 in the middle, rising steeply.
float Cushion(float t) {
    return std::sqrt(std::max(0.f, 4 * t * (1 - t)));
}

} // namespace

Mesh MuscleBelly(const SweepPath& path, Color colour) {
    const std::vector<Knot> knots = Resampled(path.knots, std::size_t(std::clamp(Length(path.knots) / 6, 14.f, 56.f)));
    const auto girth = [](const Knot& knot) { return std::sqrt(knot.radii.x * knot.radii.y); };
    const float thickest = std::ranges::max(knots | std::views::transform(girth));
    // Doubling makes the number even, which joining the ends needs and which keeps the streaks
    // alternating across the seam. A thickest girth of 12 gives 13, so 26 sides.
    const auto sides = 2 * std::uint32_t(std::clamp(5 + 0.7f * thickest, 6.f, 18.f));

    Mesh mesh;
    const auto addRing = [&](const Knot& knot, Vec3 along, float shift, float scale) {
        const Vec3 across = Engine::Normalized(Engine::ProjectOnPlane(path.across, along));
        const Vec3 centre = knot.position + along * (shift * std::min(knot.radii.x, knot.radii.y));
        for (std::uint32_t side = 0; side < sides; ++side) {
            const float angle = 2 * Pi * float(side) / float(sides), streak = Bundle(side);
            // Whether a point is tendon depends on the girth here against the thickest: under
            // about 0.3 it is tendon, over about 0.52 flesh. The streak shifts that border from
            // fibre to fibre, and the relief below fades out with the flesh, which leaves tendons
            // smooth.
            const float flesh = glm::smoothstep(0.3f, 0.52f, girth(knot) / thickest + 0.03f * streak);
            const Vec2 radii = knot.radii * scale * (1 + 0.014f * streak * flesh);
            mesh.positions.push_back(centre + across * (radii.x * std::cos(angle)) +
                                     glm::cross(along, across) * (radii.y * std::sin(angle)));
            mesh.colors.push_back(Flesh(colour, side, 1 - flesh));
        }
    };
    const std::size_t last = knots.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const Vec3 along = Engine::Normalized(knots[std::min(i + 1, last)].position - knots[i ? i - 1 : 0].position);
        // A half-size ring beyond each end rounds it off. It has to come before the first ring and
        // after the last, because rings are joined in the order they are added.
        if (i == 0) addRing(knots[i], along, -0.8f, 0.5f);
        addRing(knots[i], along, 0, 1);
        if (i == last) addRing(knots[i], along, 0.8f, 0.5f);
    }
    JoinRings(mesh, sides);
    return mesh;
}

Mesh MuscleSheet(const MuscleSheetSetup& setup) {
    // Half the thickness left at the edges, where the swell is 0; without it the two faces would
    // meet there.
    constexpr float Rim = 0.4f;
    const Grid grid = SpanFibres(setup.fibres);
    const std::size_t columns = grid.front().size();
    Mesh mesh;
    for (std::size_t row = 0; row < grid.size(); ++row) {
        const float along = float(row) / float(grid.size() - 1);
        // Out along one face and back along the other.
        for (std::size_t side = 0; side < 2 * columns; ++side) {
            // With 5 columns, sides 0 to 4 run out and 5 to 9 come back over columns 4 to 0. Side
            // n and side 9 - n thus share a column, and these are the pairs that get zipped at the
            // end rows.
            const std::size_t column = side < columns ? side : 2 * columns - 1 - side;
            const float streak = Bundle(column), tendon = TendonShare(setup, along + 0.006f * streak);
            const float swell = Cushion(along) * std::sqrt(Cushion(float(column) / float(columns - 1)));
            // In the middle, a thickness of 6 gives a height of 3.4 in flesh and 1.9 in tendon,
            // before the streak adds or takes up to 0.25 of relief.
            const float height = Rim + swell * (1 - 0.5f * tendon) * (setup.thickness / 2 + 0.25f * streak);
            mesh.positions.push_back(grid[row][column] +
                                     NormalAt(grid, row, column) * (side < columns ? height : -height));
            mesh.colors.push_back(Flesh(setup.colour, column, tendon));
        }
    }
    JoinRings(mesh, std::uint32_t(2 * columns));
    return mesh;
}

} // namespace Content
