/*
 * Peels a body system in rounds. In each round the structures still in place and the bones are put
 * into one voxel grid, rays from samples of each surface tell how much of it looks out freely, and
 * those exposed enough take the round's number. They are then left out of the next round's grid,
 * which uncovers what lay beneath them.
 */
#include "content/atlas/depth_levels.h"

#include "content/surfaces/voxel_grid.h"
#include "engine/core/workers.h"

#include <algorithm>
#include <map>

namespace Content {
namespace {

constexpr int Unmeasured = 0;
constexpr float GridCells = 40e6f;
/// Even a muscle right under the skin turns half its surface inward.
/// The deeper levels ask for more, or one step would strip the limbs to the bone.
constexpr float SuperficialShare = 0.19f, DeeperShare = 0.33f;

// Walks outward one cell at a time, so `direction` must have unit length. It starts two cells out,
// or the surface's own filled cells would stop the ray at once.
bool Escapes(const VoxelGrid& grid, Vec3 position, Vec3 direction) {
    const Vec3 start = grid.ToCells(position);
    const float reach = 0.3f / grid.CellSize();
    for (float distance = 2; distance < reach; ++distance)
        if (grid.IsFilled(start.x + direction.x * distance, start.y + direction.y * distance,
                          start.z + direction.z * distance))
            return false;
    return true;
}

/// The share of a surface that looks straight out of the body.
float Exposure(const Mesh& mesh, const VoxelGrid& grid) {
    constexpr std::size_t samples = 600;
    float exposed = 0, total = 0;
    // The stride keeps the samples to 600 at most: 6000 triangles give a stride of 11 and 546
    // samples, while a mesh of fewer than 600 has every triangle tested.
    for (std::size_t i = 0; i < mesh.triangles.size(); i += mesh.triangles.size() / samples + 1) {
        const Vec3 normal = mesh.AreaNormal(mesh.triangles[i]);
        const float area = glm::length(normal);
        total += area;
        if (area > 0 && Escapes(grid, mesh.Center(mesh.triangles[i]), normal / area)) exposed += area;
    }
    return total > 0 ? exposed / total : 0;
}

// The measured structures are obstacles to each other and to themselves. At least one must be
// passed in, since the bounds start from the first obstacle.
std::vector<float> Exposures(const std::vector<Structure*>& structures, std::vector<const Structure*> obstacles) {
    obstacles.insert(obstacles.end(), structures.begin(), structures.end());
    Bounds bounds = obstacles[0]->mesh.GetBounds();
    for (const Structure* obstacle : obstacles) bounds.Encapsulate(obstacle->mesh.GetBounds());
    VoxelGrid grid(bounds, GridCells);
    Engine::ParallelFor(obstacles.size(),
                        [&](std::size_t i) { grid.Fill(obstacles[i]->mesh.positions, obstacles[i]->mesh.triangles); });
    std::vector<float> exposures(structures.size());
    Engine::ParallelFor(structures.size(), [&](std::size_t i) { exposures[i] = Exposure(structures[i]->mesh, grid); });
    return exposures;
}

} // namespace

void AssignDepthLevels(BodyModel& body, SystemType system, int levelCount) {
    std::vector<Structure*> covered;
    std::vector<const Structure*> bones;
    for (Structure& structure : body.Structures()) {
        if (structure.mesh.Empty()) continue;
        // Only structures that belong to this one system and no other are taken.
        if (structure.systems == std::vector{system}) covered.push_back(&structure);
        if (structure.systems == std::vector{SystemType::Skeletal}) bones.push_back(&structure);
    }

    for (int level = 1; level < levelCount && !covered.empty(); ++level) {
        const auto exposures = Exposures(covered, bones);
        std::map<std::string, float> ofPair;
        for (std::size_t i = 0; i < covered.size(); ++i) {
            // Both sides count with the more exposed one: at 0.15 on the left and 0.22 on the
            // right, both pass 0.19 and get level 1.
            float& exposure = ofPair[SidelessIdOf(covered[i]->name)];
            exposure = std::max(exposure, exposures[i]);
        }
        const float share = level == 1 ? SuperficialShare : DeeperShare;
        for (Structure* structure : covered)
            if (structure->level == Unmeasured && ofPair.at(SidelessIdOf(structure->name)) >= share)
                structure->level = level;
        // This also drops structures that came with this level already set; until their round they
        // go on hiding what lies under them.
        std::erase_if(covered, [level](const Structure* structure) { return structure->level == level; });
    }
    // With a count of 3, rounds 1 and 2 measure, and whatever remains gets 3 untested.
    for (Structure* structure : covered) structure->level = levelCount;
}

} // namespace Content
