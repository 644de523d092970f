/*
 * Meshes a signed distance field by surface nets. An octree search keeps the blocks of grid points
 * that may lie near the surface, and the edges where the distance changes sign are queued from
 * them. Stitching an edge asks for a vertex in the four cells around it, and making a vertex
 * queues its cell's other crossed edges, so the surface is followed from cell to cell. Blocks are
 * made on demand and store their distances, so a grid point has the same sign whoever asks.
 */
#include "content/shapes/mesher.h"

#include <glm/gtx/component_wise.hpp>

#include <bit>
#include <utility>

namespace Content {
namespace {

/// Grid points along a block's edge.
constexpr int Side = 4;
constexpr int BlockPoints = Side * Side * Side;
constexpr int MostCellsAcross = 1 << 14;
constexpr std::uint32_t NoVertex = ~0u;
/// Distances to ellipsoids are estimates, and may be this much too large.
constexpr float Overestimate = 1.15f;

struct GridPoint {
    int x, y, z;

    GridPoint operator+(GridPoint o) const { return {x + o.x, y + o.y, z + o.z}; }
    GridPoint operator-(GridPoint o) const { return {x - o.x, y - o.y, z - o.z}; }
    GridPoint operator*(int k) const { return {x * k, y * k, z * k}; }
    // Two bits an axis, x lowest: (5, 2, -1) gives 1 + 8 + 48 = 57. The masks hold for negatives
    // too, as -1 is place 3 of the block that starts at -4.
    int Slot() const { return (x & 3) | (y & 3) << 2 | (z & 3) << 4; }
    std::uint64_t BlockKey() const {
        return std::uint64_t(x >> 2 & 0xffff) | std::uint64_t(y >> 2 & 0xffff) << 16 |
               std::uint64_t(z >> 2 & 0xffff) << 32;
    }
};

constexpr GridPoint Axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

GridPoint Corner(int number) {
    return {number & 1, number >> 1 & 1, number >> 2};
}

struct Block {
    GridPoint origin;
    FieldSampler sampler;
    float distances[BlockPoints];
    std::uint32_t vertices[BlockPoints];       ///< Of the cell that has the point as its lowest corner.
    std::uint8_t foundEdges[BlockPoints] = {}; ///< A bit for each axis.
};

struct Edge {
    GridPoint from;
    int axis;
};

/// Surface nets on a sparse grid: a vertex in each cell that the surface crosses, a quad across each edge that it does.
class SurfaceNet {
public:
    SurfaceNet(const Field& field, Vec3 origin, float cell, Color base)
        : _whole(field), _origin(origin), _cell(cell), _base(base) {}

    // Good for one call, since the mesh is moved out. The width must be Side times a power of two,
    // because the search halves it until it equals Side.
    Mesh Build(int cellsAcross) && {
        FindBlocks(_whole, {0, 0, 0}, cellsAcross);
        for (const Block* block : _seeds) FindEdges(*block);
        // Each new vertex reports its cell's edges, so the surface closes even where a distance misled the search.
        for (std::size_t i = 0; i < _edges.size(); ++i) Stitch(_edges[i]);
        return std::move(_mesh);
    }

private:
    Vec3 Position(GridPoint point, float offset = 0) const {
        return {_origin.x + (float(point.x) + offset) * _cell, _origin.y + (float(point.y) + offset) * _cell,
                _origin.z + (float(point.z) + offset) * _cell};
    }

    /// Whether a cube of `size` points with this distance at its centre lies more than a cell from the surface.
    bool IsClear(float distance, int size) const {
        // 0.87 is just over half the root of 3, so the first term reaches from the centre to a
        // corner. For 4 points the limit is (2.61 + 1) * 1.15, about 4.15 cells, plus the
        // roughness.
        return std::abs(distance) > (0.87f * float(size - 1) + 1) * _cell * Overestimate + _whole.Roughness();
    }

    float Narrow(const FieldSampler& outer, GridPoint origin, int size, FieldSampler& inner) const {
        return outer.Narrow(Position(origin, float(size - 1) / 2), 0.87f * float(size) * _cell, inner);
    }

    void FindBlocks(const FieldSampler& outer, GridPoint origin, int size) {
        FieldSampler sampler;
        if (IsClear(Narrow(outer, origin, size, sampler), size)) return;
        if (size == Side) return _seeds.push_back(&AddBlock(origin, std::move(sampler)));
        // The parts narrow this cube's sampler, not the whole field, so what was dropped here is
        // not weighed again.
        for (int i = 0; i < 8; ++i) FindBlocks(sampler, origin + Corner(i) * (size / 2), size / 2);
    }

    Block& AddBlock(GridPoint origin, FieldSampler sampler) {
        Block& block = _blocks[origin.BlockKey()];
        block.origin = origin;
        block.sampler = std::move(sampler);
        std::ranges::fill(block.vertices, NoVertex);
        for (int octant = 0; octant < 8; ++octant) {
            const GridPoint first = origin + Corner(octant) * 2;
            // Eight points share this one evaluation if it is clear, which takes more than 2.15
            // cells. They then hold the right sign but not their own distance, and a value large
            // enough for FindEdges to pass over.
            const float middle = block.sampler.Distance(Position(first, 0.5f));
            const bool isClear = IsClear(middle, 2);
            for (int i = 0; i < 8; ++i) {
                const GridPoint point = first + Corner(i);
                block.distances[point.Slot()] = isClear ? middle : block.sampler.Distance(Position(point));
            }
        }
        return block;
    }

    Block& BlockAt(GridPoint point) {
        if (_recent && _recent->origin.BlockKey() == point.BlockKey()) return *_recent;
        if (const auto found = _blocks.find(point.BlockKey()); found != _blocks.end())
            return *(_recent = &found->second);
        // Masking with -4 rounds down below zero as well: -1 becomes -4, where dividing and
        // multiplying back would give 0.
        const GridPoint origin{point.x & -Side, point.y & -Side, point.z & -Side};
        FieldSampler sampler;
        Narrow(_whole, origin, Side, sampler);
        return AddBlock(origin, std::move(sampler));
    }

    float DistanceAt(GridPoint point) { return BlockAt(point).distances[point.Slot()]; }

    void FindEdges(const Block& block) {
        for (int slot = 0; slot < BlockPoints; ++slot) {
            const float here = block.distances[slot];
            if (std::abs(here) > _cell + _whole.Roughness()) continue;
            const GridPoint point = block.origin + GridPoint{slot & 3, slot >> 2 & 3, slot >> 4};
            // Zero counts as outside here, in Stitch and in MeanCrossing, and the three must
            // agree.
            for (int axis = 0; axis < 3; ++axis)
                if ((here < 0) != (DistanceAt(point + Axes[axis]) < 0)) AddEdge({point, axis});
        }
    }

    void AddEdge(Edge edge) {
        // An edge is shared by four cells, and without its bit it would be stitched again for each
        // that finds it.
        std::uint8_t& found = BlockAt(edge.from).foundEdges[edge.from.Slot()];
        if (!(found >> edge.axis & 1)) _edges.push_back(edge);
        found |= 1 << edge.axis;
    }

    // Takes the edge by value, because making vertices can grow `_edges` and move its storage.
    void Stitch(Edge edge) {
        const GridPoint point = edge.from;
        // The cells round the edge lie at the point, less u, less v and less both. In this order
        // they wind counter-clockwise seen from the edge's far end, which is the outside if the
        // point is inside. Otherwise swapping u and v turns the quad over.
        GridPoint u = Axes[(edge.axis + 1) % 3], v = Axes[(edge.axis + 2) % 3];
        if (DistanceAt(point) >= 0) std::swap(u, v);
        AddQuad({Vertex(point - u - v), Vertex(point - v), Vertex(point), Vertex(point - u)});
    }

    void AddQuad(std::array<std::uint32_t, 4> q) {
        const auto& at = _mesh.positions;
        // Splits along the shorter diagonal; moving the corners on by one place keeps the winding.
        if (glm::distance(at[q[0]], at[q[2]]) > glm::distance(at[q[1]], at[q[3]])) q = {q[1], q[2], q[3], q[0]};
        _mesh.triangles.push_back({q[0], q[1], q[2]});
        _mesh.triangles.push_back({q[0], q[2], q[3]});
    }

    std::uint32_t Vertex(GridPoint cell) {
        Block& block = BlockAt(cell);
        std::uint32_t& vertex = block.vertices[cell.Slot()];
        if (vertex != NoVertex) return vertex;
        // MeanCrossing can add blocks and edges but no vertices, so the index taken after it is
        // still the next free one.
        const Vec3 position = Position(cell) + MeanCrossing(cell) * _cell;
        vertex = std::uint32_t(_mesh.positions.size());
        _mesh.positions.push_back(position);
        _mesh.colors.push_back(_whole.IsColoured() ? block.sampler.Colour(position, _base) : _base);
        return vertex;
    }

    /// The mean of the points where the surface crosses the cell's edges, as a fraction of the cell.
    Vec3 MeanCrossing(GridPoint cell) {
        float distances[8], sum[3] = {}, crossings = 0;
        for (int i = 0; i < 8; ++i) distances[i] = DistanceAt(cell + Corner(i));
        for (int from = 0; from < 8; ++from) {
            for (int axis = 0; axis < 3; ++axis) {
                // A corner that already has the axis's bit is compared with itself and skipped, so
                // the cell's 12 edges are visited once each, from their lower ends.
                const float a = distances[from], b = distances[from | 1 << axis];
                if ((a < 0) == (b < 0)) continue;
                // Where a straight line from a to b meets zero: -1 and 3 give -1 / -4 = 0.25.
                for (int k = 0; k < 3; ++k) sum[k] += k == axis ? a / (a - b) : float(from >> k & 1);
                ++crossings;
                AddEdge({cell + Corner(from), axis});
            }
        }
        // Stitch asks only for cells that touch a crossed edge, so there is a crossing to divide
        // by.
        return Vec3(sum[0], sum[1], sum[2]) / crossings;
    }

    FieldSampler _whole;
    Vec3 _origin;
    float _cell;
    Color _base;
    // Adding to this map does not move its blocks, which `_recent`, `_seeds` and the references
    // held across calls depend on.
    std::unordered_map<std::uint64_t, Block> _blocks;
    Block* _recent = nullptr;
    std::vector<const Block*> _seeds;
    std::vector<Edge> _edges; ///< Those that the surface crosses.
    Mesh _mesh;
};

} // namespace

float ChooseCell(const Field& field) {
    constexpr float UsualCells = 3'500, MostCells = 50'000;
    const Measures measures = field.Measure();
    const float longest = glm::compMax(measures.bounds.Size());
    const float area = std::max(measures.area, longest * longest / 100);
    // An area of 35 limits the spacing to between about 0.026 and 0.1, so a thinness of 0.05 gives
    // 0.04, or some 22,000 cells of surface.
    return std::clamp(measures.thinness * 0.8f, std::sqrt(area / MostCells), std::sqrt(area / UsualCells));
}

Mesh MeshField(const Field& field, float cell, Color base) {
    const Bounds bounds = field.Measure().bounds;
    if (glm::compMin(bounds.Size()) < 0) return {};
    // The 8 spare cells hold the 3.37 before the shape and leave the rest behind it. A side of 2
    // at a spacing of 0.1 makes 28, rounded up to 32.
    const float cells = glm::compMax(bounds.Size()) / cell + 2 * Side;
    // Put as a negation so that a NaN is refused too, before the cast to unsigned.
    if (!(cells > 0 && cells < MostCellsAcross)) throw std::length_error("the shape is too large for its cell size");
    // An odd margin keeps flat faces off the grid's own planes.
    return SurfaceNet(field, bounds.min - cell * 3.37f, cell, base).Build(int(std::bit_ceil(unsigned(cells))));
}

} // namespace Content
