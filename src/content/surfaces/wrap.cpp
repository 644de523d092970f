/*
 * Wraps meshes in a common skin by way of a grid of cells. The contents are turned into voxels,
 * each cell gets its height above the wanted skin, the surface of height zero is traced, and the
 * result is smoothed. The heights come from exact distance transforms, one for a plain offset and
 * two where gaps are to be bridged. They are counted in cells, and tracing brings the vertices
 * back to the frame of the contents.
 */
#include "content/surfaces/wrap.h"

#include "content/surfaces/voxel_grid.h"
#include "engine/core/workers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace Content {
namespace {

// Marks cells for which no feature has been found yet.
constexpr float Far = std::numeric_limits<float>::infinity();

/// Values at the centres of a box's cells, x fastest.
class Grid {
public:
    explicit Grid(glm::ivec3 size) : _size(size), _values(std::size_t(size.x) * size.y * size.z) {}

    glm::ivec3 Size() const { return _size; }
    std::size_t IndexOf(glm::ivec3 cell) const { return (std::size_t(cell.z) * _size.y + cell.y) * _size.x + cell.x; }
    float& operator[](glm::ivec3 cell) { return _values[IndexOf(cell)]; }
    float operator[](glm::ivec3 cell) const { return _values[IndexOf(cell)]; }
    std::vector<float>& Values() { return _values; }

    /// Turns each value, 0 on the features and `Far` elsewhere, into the squared distance to the nearest feature.
    void SquaredDistances() {
        // A squared distance is a sum over the axes, so each pass can take the result of the one
        // before as the heights of its parabolas.
        for (int axis = 0; axis < 3; ++axis) TransformLines(axis);
    }

private:
    /// Buffers of one worker, kept from line to line.
    struct Lines {
        std::vector<float> line, borders, rooted;
        std::vector<int> roots;
    };

    /// The lower envelope of the parabolas rooted at the line's finite values (Felzenszwalb and Huttenlocher).
    static void TransformLine(Lines& lines) {
        float* const line = lines.line.data();
        const int length = int(lines.line.size());
        std::vector<float>& borders = lines.borders;
        std::vector<float>& rooted = lines.rooted;
        std::vector<int>& roots = lines.roots;
        roots.clear();
        borders.clear();
        // Where the parabolas rooted at q and r cross: for two features at 0 and 4 this is (16 -
        // 0) / 8 = 2.
        const auto meet = [line](int q, int r) {
            return ((line[q] + float(q) * float(q)) - (line[r] + float(r) * float(r))) / float(2 * (q - r));
        };
        for (int q = 0; q < length; ++q) {
            // An infinite value has no parabola, and two of them would make the crossing
            // undefined.
            if (line[q] == Far) continue;
            // A root whose stretch would start at or beyond the crossing is nowhere the lowest.
            // The first root's border is minus infinity, so it is never dropped.
            while (!roots.empty() && meet(q, roots.back()) <= borders.back()) {
                roots.pop_back();
                borders.pop_back();
            }
            borders.push_back(roots.empty() ? -Far : meet(q, roots.back()));
            roots.push_back(q);
        }
        // A line without features stays infinite, for the pass along another axis to fill in.
        if (roots.empty()) return;
        const std::size_t count = roots.size();
        rooted.resize(count);
        // The heights are set aside, because the loop below overwrites the line while it still
        // needs them.
        for (std::size_t k = 0; k < count; ++k) rooted[k] = line[roots[k]];
        const int* const root = roots.data();
        const float* const border = borders.data();
        std::size_t k = 0;
        for (int q = 0; q < length; ++q) {
            while (k + 1 < count && border[k + 1] < float(q)) ++k;
            // Features at 0 and 4 turn a line of five cells into 0, 1, 4, 1, 0.
            line[q] = float(q - root[k]) * float(q - root[k]) + rooted[k];
        }
    }

    /// Each line along `axis`, a plane of them to a worker.
    void TransformLines(int axis) {
        const int across = (axis + 1) % 3, up = (axis + 2) % 3;
        const std::size_t stride = axis == 0 ? 1 : axis == 1 ? std::size_t(_size.x) : std::size_t(_size.x) * _size.y;
        // Lines in different planes share no cell, so the workers can write to the same grid
        // without a lock.
        Engine::ParallelFor(std::size_t(_size[up]), [&](std::size_t plane) {
            Lines lines;
            lines.line.resize(std::size_t(_size[axis]));
            float* const line = lines.line.data();
            glm::ivec3 cell(0);
            cell[up] = int(plane);
            for (cell[across] = 0; cell[across] < _size[across]; ++cell[across]) {
                float* const first = _values.data() + IndexOf(cell);
                // Gathers the line's scattered cells into a compact buffer, and writes them back
                // once transformed.
                for (int i = 0; i < _size[axis]; ++i) line[i] = first[std::size_t(i) * stride];
                TransformLine(lines);
                for (int i = 0; i < _size[axis]; ++i) first[std::size_t(i) * stride] = line[i];
            }
        });
    }

    glm::ivec3 _size;
    std::vector<float> _values;
};

/// How far outside the wrap each cell's centre lies, in cells: negative inside.
Grid Heights(const VoxelGrid& contents, const WrapFit& fit, const std::function<bool(glm::ivec3)>& isSolid) {
    Grid grid(contents.Cells());
    const glm::ivec3 size = grid.Size();
    Engine::ParallelFor(std::size_t(size.z), [&](std::size_t z) {
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                grid[{x, y, int(z)}] =
                    contents.IsFilled(float(x), float(y), float(z)) || isSolid({x, y, int(z)}) ? 0 : Far;
    });
    grid.SquaredDistances();
    const float offset = fit.offset / fit.cell, fill = std::max(fit.fill, fit.offset) / fit.cell;
    // Nothing needs bridging beyond what the offset itself closes, so one transform is enough.
    if (fit.offset >= fit.fill) {
        for (float& value : grid.Values()) value = std::sqrt(value) - offset;
        return grid;
    }
    // Grown by `fill` and shrunk back to `offset`, which bridges what is narrower.
    for (float& value : grid.Values()) value = value <= fill * fill ? Far : 0;
    // The features are now the cells further than `fill` from the contents, so this measures how
    // deep a cell lies beneath the grown shape.
    grid.SquaredDistances();
    // With a fill of 5 and an offset of 2, a cell at a flat face of the contents lies about 5 deep
    // and gets 3 - 5 = -2, two cells inside the wrap. In a gap 8 cells wide no cell is further
    // than 5 from the contents, so the gap closes.
    for (float& value : grid.Values()) value = (fill - offset) - std::sqrt(value);
    return grid;
}

/// Surface nets: a vertex in each cube of cell centres that the surface passes through, and a quad across each
/// line between centres that it crosses.
Mesh TraceSurface(const Grid& heights, Vec3 origin, float cell) {
    const glm::ivec3 size = heights.Size();
    Mesh mesh;
    // Keyed by the cell at the cube's lowest corner.
    std::unordered_map<std::size_t, std::uint32_t> vertexOf;
    for (int z = 0; z + 1 < size.z; ++z)
        for (int y = 0; y + 1 < size.y; ++y)
            for (int x = 0; x + 1 < size.x; ++x) {
                float corners[8];
                int inside = 0;
                for (int i = 0; i < 8; ++i) {
                    // The bits of i are the steps along x, y and z, so corner 5 is one up in x and
                    // z.
                    corners[i] = heights[{x + (i & 1), y + (i >> 1 & 1), z + (i >> 2)}];
                    inside += corners[i] < 0;
                }
                if (inside == 0 || inside == 8) continue;
                Vec3 sum(0);
                int crossings = 0;
                for (int i = 0; i < 8; ++i)
                    for (const int bit : {1, 2, 4}) {
                        const int j = i | bit;
                        // Skipping the bits already set visits each of the cube's twelve edges
                        // once.
                        if (j == i || (corners[i] < 0) == (corners[j] < 0)) continue;
                        // Heights of -1 and 3 cross at -1 / (-1 - 3) = 0.25 of the way. The signs
                        // differ, so the divisor cannot be zero.
                        const float along = corners[i] / (corners[i] - corners[j]);
                        const Vec3 from(i & 1, i >> 1 & 1, i >> 2), to(j & 1, j >> 1 & 1, j >> 2);
                        sum += from + (to - from) * along;
                        ++crossings;
                    }
                vertexOf[heights.IndexOf({x, y, z})] = std::uint32_t(mesh.positions.size());
                // The half is there because heights belong to the centres of cells, not to their
                // corners.
                mesh.positions.push_back(origin + (Vec3(x, y, z) + 0.5f + sum / float(crossings)) * cell);
            }

    // Starts at 1 because the cubes around a line reach one cell back.
    for (int z = 1; z + 1 < size.z; ++z)
        for (int y = 1; y + 1 < size.y; ++y)
            for (int x = 1; x + 1 < size.x; ++x) {
                const glm::ivec3 here(x, y, z);
                const bool isInside = heights[here] < 0;
                for (int axis = 0; axis < 3; ++axis) {
                    glm::ivec3 next = here;
                    ++next[axis];
                    if (isInside == (heights[next] < 0)) continue;
                    // Steps to the four cubes that share this line. It runs from inside to
                    // outside, so each of them has corners of both kinds and hence a vertex to
                    // find.
                    glm::ivec3 b(0), c(0);
                    b[(axis + 1) % 3] = 1;
                    c[(axis + 2) % 3] = 1;
                    // Counter-clockwise about the axis, so the quad faces along it when the inside is behind.
                    std::uint32_t quad[4] = {vertexOf.at(heights.IndexOf(here)), vertexOf.at(heights.IndexOf(here - b)),
                                             vertexOf.at(heights.IndexOf(here - b - c)),
                                             vertexOf.at(heights.IndexOf(here - c))};
                    // With the inside ahead, the reverse order turns the quad to face the other
                    // way.
                    if (!isInside) std::swap(quad[1], quad[3]);
                    mesh.triangles.push_back({quad[0], quad[1], quad[2]});
                    mesh.triangles.push_back({quad[0], quad[2], quad[3]});
                }
            }
    return mesh;
}

} // namespace

// Each round pulls the vertices halfway to the mean of their neighbours and then pushes them out
// by slightly more. This evens out bumps without the steady shrinking that averaging alone would
// cause.
void Smooth(Mesh& mesh, int rounds) {
    std::vector<std::vector<std::uint32_t>> neighbours(mesh.positions.size());
    // Taking only the next corner is enough on a closed surface, where the two triangles at an
    // edge run along it in opposite directions.
    for (const auto& triangle : mesh.triangles)
        for (int i = 0; i < 3; ++i) neighbours[triangle[i]].push_back(triangle[(i + 1) % 3]);
    // Results go to a second buffer, so that every vertex sees its neighbours as they were before
    // the pass, whatever the order of the workers.
    std::vector<Vec3> moved(mesh.positions.size());
    for (int round = 0; round < 2 * rounds; ++round) {
        const float weight = round % 2 == 0 ? 0.5f : -0.53f;
        Engine::ParallelFor(mesh.positions.size(), [&](std::size_t i) {
            Vec3 mean(0);
            for (const std::uint32_t j : neighbours[i]) mean += mesh.positions[j];
            const Vec3 position = mesh.positions[i];
            moved[i] =
                neighbours[i].empty() ? position : position + weight * (mean / float(neighbours[i].size()) - position);
        });
        std::swap(mesh.positions, moved);
    }
}

Mesh Wrap(std::span<const Mesh* const> contents, const WrapFit& fit, const std::optional<WrapSolid>& solid) {
    Bounds bounds = BoundsOf({});
    bool isFirst = true;
    for (const Mesh* mesh : contents) {
        if (mesh->Empty()) continue;
        // The first box replaces the initial one instead of being joined to it, so that the latter
        // adds nothing to the bounds.
        bounds = isFirst ? mesh->GetBounds() : (bounds.Encapsulate(mesh->GetBounds()), bounds);
        isFirst = false;
    }
    if (solid) bounds = isFirst ? solid->mesh->GetBounds() : (bounds.Encapsulate(solid->mesh->GetBounds()), bounds);
    if (isFirst && !solid) return {};
    // The shape grown by `fill` must end within the grid, with cells outside it on every side, or
    // the second transform would have nothing to measure from there.
    const Vec3 margin(std::max(fit.offset, fit.fill) + 3 * fit.cell);
    bounds = {bounds.min - margin, bounds.max + margin};
    const Vec3 size = bounds.Size();
    VoxelGrid voxels(bounds, size.x * size.y * size.z / (fit.cell * fit.cell * fit.cell));
    Engine::ParallelFor(contents.size(),
                        [&](std::size_t i) { voxels.Fill(contents[i]->positions, contents[i]->triangles); });

    // The grid is asked for a number of cells, so the size it settled on is read back and used for
    // all that follows.
    const float cell = voxels.CellSize();
    const Vec3 origin = bounds.min - cell;
    // Made with the same bounds and count as the contents' grid, so that a cell means the same
    // place in both.
    std::optional<VoxelGrid> solidVoxels;
    if (solid)
        solidVoxels.emplace(bounds, size.x * size.y * size.z / (fit.cell * fit.cell * fit.cell))
            .Fill(solid->mesh->positions, solid->mesh->triangles);
    // Runs on several workers at once, so `keeps` must bear concurrent calls. It is asked only
    // about filled cells, by their centres.
    const auto isSolid = [&](glm::ivec3 at) {
        return solidVoxels && solidVoxels->IsFilled(float(at.x), float(at.y), float(at.z)) &&
               (!solid->keeps || solid->keeps(origin + (Vec3(at) + 0.5f) * cell));
    };
    Mesh mesh =
        TraceSurface(Heights(voxels, {.cell = cell, .offset = fit.offset, .fill = fit.fill}, isSolid), origin, cell);
    Smooth(mesh, fit.smoothing);
    return mesh;
}

} // namespace Content
