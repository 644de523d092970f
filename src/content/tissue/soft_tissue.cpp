/*
 * Reads the tissue tables into the body and then presses those structures that run close beneath
 * the skin back under it. The skin is the table's own "figure" shape, so the table must be read
 * before the skin can be sampled.
 */
#include "content/tissue/soft_tissue.h"

#include "content/model/frame.h"
#include "content/shapes/table_body.h"
#include "content/tissue/tissue_keywords.h"
#include "engine/core/workers.h"

namespace Content {
namespace {

bool RunsUnderSkin(SystemType system) {
    using enum SystemType;
    return system == Muscular || system == Nervous || system == Arteries || system == Veins || system == Lymphatic;
}

Vec3 Gradient(const FieldSampler& field, Vec3 point) {
    const auto slope = [&](Vec3 step) { return field.Distance(point + step) - field.Distance(point - step); };
    // Only the direction counts, so the differences aren't divided by their step.
    return Engine::Normalized(Vec3(slope({1, 0, 0}), slope({0, 1, 0}), slope({0, 0, 1})));
}

/// Presses whatever would show through the skin back under it. The squeeze is gradual, so a vessel keeps some body.
void TuckUnder(const FieldSampler& skin, Mesh& mesh) {
    constexpr float Untouched = 4, LeastDepth = 1, Neighbourhood = 24; // Millimetres.
    FieldSampler near;
    std::optional<Vec3> centre;
    for (Vec3& point : mesh.positions) {
        if (!centre || glm::distance(*centre, point) > Neighbourhood) {
            centre = point;
            skin.Narrow(point, Neighbourhood + Untouched, near);
        }
        const float excess = near.Distance(point) + Untouched, room = Untouched - LeastDepth;
        if (excess <= 0) continue;
        // Maps any excess to a depth between 4 and 1 and keeps the order of the points. One on the
        // skin has an excess of 4 and goes to 12 / 7 - 4 = -2.29; one 8 outside goes to -1.6.
        const float wanted = room * excess / (room + excess) - Untouched;
        // The direction and distance change along the way on a curved skin, so each pass corrects
        // the one before.
        for (int pass = 0; pass < 3; ++pass) point -= Gradient(near, point) * (near.Distance(point) - wanted);
    }
}

} // namespace

void AddSoftTissue(BodyModel& body) {
    BodyTable table;
    AddTissueKeywords(table);
    table.ReadFolder(Engine::Folders::Assets() / "body/tissue");
    // Taken before the new structures are added, so that the loop leaves earlier ones alone.
    const std::size_t first = body.Structures().size();
    AddStructures(body, table);

    const FieldSampler skin(table.GetShape("figure").field);
    Engine::ParallelFor(body.Structures().size() - first, [&](std::size_t i) {
        Structure& structure = body.Structures()[first + i];
        if (!RunsUnderSkin(structure.systems.front())) return;
        // The skin is measured in the atlas's space, so the mesh goes there and back. Each worker
        // changes just its own structure.
        structure.mesh.Transform(glm::inverse(AtlasToPack()));
        TuckUnder(skin, structure.mesh);
        structure.mesh.Transform(AtlasToPack());
    });
}

} // namespace Content
