#include "content/surfaces/body_surfaces.h"

#include "content/model/stable_hash.h"
#include "content/pipeline/progress.h"
#include "content/surfaces/occlusion.h"
#include "content/surfaces/simplify.h"
#include "content/surfaces/subpart_palette.h"
#include "engine/core/workers.h"

#include <glm/gtx/component_wise.hpp>

#include <algorithm>
#include <map>

namespace Content {
namespace {

bool IsSkeletal(const Structure& structure) {
    return structure.systems.at(0) == SystemType::Skeletal;
}

/// A slight tint by which neighbours can be told apart. Left and right get the same.
Vec3 Variation(const Structure& structure) {
    if (structure.systems.at(0) == SystemType::Integumentary) return Vec3(1); // The skin must look all of a piece.
    const std::uint64_t hash = StableHash(SidelessIdOf(structure.name));
    const auto signedUnit = [hash](int shift) { return float(hash >> shift & 0xFF) / 127.5f - 1; };
    // The eye is quick to see a tint in a pale colour, so the tint grows with the saturation.
    const Vec3 color = ToLinear(structure.color);
    const float saturation = 1 - glm::compMin(color) / std::max(glm::compMax(color), 1e-3f);
    const float brightness = (0.04f + 0.2f * saturation * saturation) * signedUnit(16);
    const float warmth = 0.16f * std::pow(saturation, 4.f) * signedUnit(32);
    return 1.f + Vec3(brightness, brightness + warmth, brightness + warmth * 0.3f);
}

/// Bones are studied one by one, joint faces and all, and the skin's pieces should show no seams.
float ShadeStrength(SystemType system) {
    if (system == SystemType::Integumentary) return 0.35f;
    return system == SystemType::Skeletal ? 0.65f : 1.f;
}

Surface Finish(const Structure& structure, const SubpartPalette& palette) {
    Surface surface = IsSkeletal(structure)
                          ? SimplifyPainted(structure.mesh, structure.color, palette.TriangleUvs(structure))
                          : Simplify(structure.mesh, structure.color);
    const Vec3 variation = Variation(structure);
    for (Vec3& color : surface.colors) color = glm::min(color * variation, 1.f);
    return surface;
}

} // namespace

BodySurfaces::BodySurfaces(const BodyModel& body, const SubpartPalette& palette, Progress& progress) {
    std::vector<const Structure*> meshed;
    for (const Structure& structure : body.Structures()) {
        if (structure.mesh.Empty()) continue;
        meshed.push_back(&structure);
        _surfaces[&structure] = std::make_shared<Surface>();
    }
    progress.Begin("Simplifying", meshed.size());
    Engine::ParallelFor(meshed.size(), [&](std::size_t i) {
        *_surfaces.at(meshed[i]) = Finish(*meshed[i], palette);
        progress.Step();
    });
    Shade(body, progress);
    Join(body, ItemType::SubpartParent);
    Join(body, ItemType::DetailPart);
}

std::shared_ptr<const Surface> BodySurfaces::Of(const Structure& structure) const {
    const auto found = _surfaces.find(&structure);
    return found == _surfaces.end() ? nullptr : found->second;
}

void BodySurfaces::Shade(const BodyModel& body, Progress& progress) {
    // Systems are switched on and off one by one, so none may cast a shadow on another.
    std::map<std::pair<SystemType, Sex>, std::vector<OccludedSurface>> shownTogether;
    for (const Structure& structure : body.Structures())
        if (const auto found = _surfaces.find(&structure); found != _surfaces.end())
            shownTogether[{structure.systems.at(0), structure.sex}].push_back(
                {found->second.get(), structure.level, structure.transparency == 0, !structure.mesh.normals.empty()});
    progress.Begin("Shading", shownTogether.size());
    for (const auto& [key, surfaces] : shownTogether) {
        BakeOcclusion(surfaces, ShadeStrength(key.first));
        progress.Step();
    }
}

void BodySurfaces::Join(const BodyModel& body, ItemType type) {
    for (const Structure& parent : body.Structures()) {
        if (parent.type != type) continue;
        auto joined = std::make_shared<Surface>();
        for (const Structure* child : body.ChildrenOf(parent))
            if (const auto surface = Of(*child); surface && child->type != ItemType::Hole) joined->Append(*surface);
        if (!joined->positions.empty()) _surfaces[&parent] = joined;
    }
}

} // namespace Content
