/*
 * Hands the surfaces' arrays and shading settings to the engine's baker, which darkens the
 * colours. Triangles go through a callback, so that the engine can ask for the coarsest level
 * within an error of its choice.
 */
#include "content/surfaces/occlusion.h"

#include "engine/render/occlusion.h"

namespace Content {

void BakeOcclusion(std::span<const OccludedSurface> surfaces, float strength) {
    std::vector<Engine::OccludedSurface> occluded;
    occluded.reserve(surfaces.size());
    for (const OccludedSurface& entry : surfaces) {
        Surface& surface = *entry.surface;
        occluded.push_back({
            .positions = surface.positions,
            .normals = surface.normals,
            .colors = surface.colors,
            .triangles = [&surface](float error) { return std::span(surface.LevelWithin(error).triangles); },
            .level = entry.level,
            .castsShadow = entry.castsShadow,
            .isPiece = entry.isPiece,
        });
    }
    Engine::BakeOcclusion(occluded, strength);
}

} // namespace Content
