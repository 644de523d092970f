#include "anatomy/slicing/cross_section.h"

#include <algorithm>
#include <map>
#include <set>

using namespace Engine;

namespace {

/// A piece of the rim, in the plane's own x and y.
struct Edge {
    Vec2 low, high;
    int winding = 0; ///< Whether it runs up or down, which tells entering the solid from leaving it.

    float XAt(float y) const { return glm::mix(low.x, high.x, (y - low.y) / (high.y - low.y)); }
};

struct Rim {
    std::vector<Edge> edges;
    Color color;
};

using Span = std::pair<const Edge*, const Edge*>;

/// Where a triangle's surface crosses the plane, in the direction that keeps the solid on its left.
struct Piece {
    Vec2 from, to;
};

using PointKey = std::pair<float, float>;

PointKey KeyOf(Vec2 point) {
    return {point.x, point.y};
}

/// Follows the pieces from end to start into loops. Where the surface has a gap, a loop stays open, and a straight
/// piece closes it, so that every line across the figure enters the solid as often as it leaves it.
std::vector<Piece> ClosedLoops(std::vector<Piece> pieces) {
    std::multimap<PointKey, std::size_t> startingAt;
    for (std::size_t index = 0; index < pieces.size(); ++index) startingAt.emplace(KeyOf(pieces[index].from), index);
    std::vector<bool> followed(pieces.size(), false);
    const auto follow = [&](std::size_t first) {
        Vec2 end = pieces[first].to;
        followed[first] = true;
        for (auto [at, last] = startingAt.equal_range(KeyOf(pieces[first].from)); at != last; ++at)
            if (at->second == first) {
                startingAt.erase(at);
                break;
            }
        while (true) {
            const auto next = startingAt.find(KeyOf(end));
            if (next == startingAt.end()) return end;
            const std::size_t index = next->second;
            startingAt.erase(next);
            followed[index] = true;
            end = pieces[index].to;
        }
    };

    std::set<PointKey> ends;
    for (const Piece& piece : pieces) ends.insert(KeyOf(piece.to));
    std::vector<Piece> closing;
    // Open loops first, from where they begin; what is left are closed ones.
    for (std::size_t index = 0; index < pieces.size(); ++index)
        if (!followed[index] && !ends.contains(KeyOf(pieces[index].from)))
            if (const Vec2 end = follow(index); end != pieces[index].from) closing.push_back({end, pieces[index].from});
    for (std::size_t index = 0; index < pieces.size(); ++index)
        if (!followed[index])
            if (const Vec2 end = follow(index); end != pieces[index].from) closing.push_back({end, pieces[index].from});
    pieces.insert(pieces.end(), closing.begin(), closing.end());
    return pieces;
}

/// `points` are the mesh's vertices, with the plane at z = 0.
Rim TraceRim(const MeshData& solid, const std::vector<Vec3>& points) {
    // From the lower end to the upper, so that the two triangles at an edge agree to the last bit.
    const auto crossing = [](Vec3 below, Vec3 above) {
        return Vec2(glm::mix(below, above, below.z / (below.z - above.z)));
    };
    std::vector<Piece> pieces;
    Color sum{0, 0, 0, 0};
    for (std::size_t first = 0; first + 2 < solid.indices.size(); first += 3) {
        Piece piece{Vec2(0), Vec2(0)};
        bool crosses = false;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const Vec3 a = points[solid.indices[first + corner]], b = points[solid.indices[first + (corner + 1) % 3]];
            if (a.z < 0 && b.z >= 0) piece.from = crossing(a, b), crosses = true;
            if (b.z < 0 && a.z >= 0) piece.to = crossing(b, a);
        }
        if (!crosses || piece.from == piece.to) continue;
        pieces.push_back(piece);
        sum = sum + (solid.colors.empty() ? Colors::White : solid.colors[solid.indices[first]].ToColor());
    }
    Rim rim;
    if (pieces.empty()) return rim;
    rim.color = sum * (1.f / pieces.size());
    for (const auto& [from, to] : ClosedLoops(std::move(pieces)))
        if (from.y != to.y) rim.edges.push_back(from.y < to.y ? Edge{from, to, 1} : Edge{to, from, -1});
    return rim;
}

/// The stretches inside the solid along the line at `y`. None where a gap in the surface leaves that in doubt.
std::vector<Span> SpansAt(std::vector<const Edge*>& edges, float y) {
    std::ranges::sort(edges, {}, [y](const Edge* edge) { return edge->XAt(y); });
    std::vector<Span> spans;
    int winding = 0;
    for (const Edge* edge : edges) {
        if (winding == 0) spans.emplace_back(edge, nullptr);
        winding += edge->winding;
        spans.back().second = edge;
    }
    if (winding != 0) spans.clear();
    return spans;
}

void AddTrapezium(MeshData& figure, Span span, float bottom, float top) {
    const auto [left, right] = span;
    const auto first = std::uint32_t(figure.positions.size());
    for (const auto& [edge, y] : {std::pair{left, bottom}, {right, bottom}, {right, top}, {left, top}})
        figure.positions.emplace_back(edge->XAt(y), y, 0);
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) figure.indices.push_back(first + corner);
}

/// Sweeps upwards. A trapezium grows for as long as the same two edges bound it.
MeshData Fill(std::vector<Edge> edges) {
    std::vector<float> heights;
    for (const Edge& edge : edges) heights.insert(heights.end(), {edge.low.y, edge.high.y});
    std::ranges::sort(heights);
    heights.erase(std::ranges::unique(heights).begin(), heights.end());
    std::ranges::sort(edges, {}, [](const Edge& edge) { return edge.low.y; });

    MeshData figure;
    std::vector<const Edge*> crossed;
    std::map<Span, float> bottoms;
    auto next = edges.begin();
    for (std::size_t step = 0; step < heights.size(); ++step) {
        const float y = heights[step], above = heights[std::min(step + 1, heights.size() - 1)];
        std::erase_if(crossed, [y](const Edge* edge) { return edge->high.y <= y; });
        for (; next != edges.end() && next->low.y <= y; ++next) crossed.push_back(&*next);

        auto ended = std::exchange(bottoms, {});
        for (const Span& span : SpansAt(crossed, (y + above) / 2)) {
            const auto begun = ended.extract(span);
            bottoms.emplace(span, begun ? begun.mapped() : y);
        }
        for (const auto& [span, bottom] : ended) AddTrapezium(figure, span, bottom, y);
    }
    return figure;
}

} // namespace

MeshData CrossSection(const MeshData& solid, const Plane& plane) {
    const glm::mat3 fromPlane = glm::mat3_cast(FromToRotation(Direction::Forward, plane.normal));
    std::vector<Vec3> points;
    points.reserve(solid.positions.size());
    for (const Vec3& position : solid.positions) points.push_back((position - plane.point) * fromPlane);

    Rim rim = TraceRim(solid, points);
    MeshData figure = Fill(std::move(rim.edges));
    for (Vec3& position : figure.positions) position = plane.point + fromPlane * position;
    figure.normals.assign(figure.positions.size(), plane.normal);
    figure.colors.assign(figure.positions.size(), Color32::From(rim.color));
    return figure;
}
