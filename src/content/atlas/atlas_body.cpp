/*
 * Builds one body model out of the atlas's meshes and the built-in body. Each structure gets a
 * region from where its surface lies, and then its system and place from the rules. Built-in
 * structures the atlas has no match for come in as schematic copies, after which the lungs and the
 * skin are fitted around what is there, and parents are added so that the hierarchy is complete.
 * Every step changes the same BodyModel and builds on the fields that earlier steps filled in, so
 * the order of calls in MakeAtlasBody matters.
 */
#include "content/atlas/atlas_body.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "content/atlas/atlas_files.h"
#include "content/atlas/atlas_meshes.h"
#include "content/atlas/atlas_rules.h"
#include "content/atlas/depth_levels.h"
#include "content/atlas/enclose.h"
#include "content/atlas/female_organs.h"
#include "content/atlas/skins.h"
#include "content/atlas/tendons.h"
#include "content/pack/consolidate.h"
#include "content/pipeline/progress.h"
#include "engine/core/log.h"

#include <algorithm>
#include <map>

namespace Content {
namespace {

constexpr int MuscleLevels = 4;

/// The borders are those of the atlas's one body, whose arms hang by its sides.
LocationType RegionOf(Vec3 point) {
    // The limit for the arms widens below the waist, where the hips are broader. A point at x =
    // 0.16 and y = 1.3 is past 0.145 and belongs to the right arm, while at y = 1.0 the limit is
    // 0.185 and the same x is still torso.
    constexpr float neck = 1.475f, groin = 0.865f, fingertips = 0.68f, waist = 1.1f;
    const bool isLeft = point.x < 0;
    if (point.y > fingertips && std::abs(point.x) > (point.y > waist ? 0.145f : 0.185f))
        return isLeft ? LocationType::HandLeft : LocationType::HandRight;
    // The arms must be tested before this, since a hanging hand reaches below the groin: between
    // 0.68 and 0.865 only the distance from the middle tells it from a leg.
    if (point.y < groin) return isLeft ? LocationType::LegLeft : LocationType::LegRight;
    return point.y > neck ? LocationType::Head : LocationType::Torso;
}

/// Where most of the surface lies.
LocationType RegionOf(const Mesh& mesh) {
    // Indexed by the enum's value, so every region that RegionOf returns must come before None. A
    // mesh without triangles leaves all sums at zero, and max_element then picks the first, the
    // location of value 0.
    std::array<float, std::size_t(LocationType::None)> areas{};
    for (const auto& triangle : mesh.triangles)
        areas[std::size_t(RegionOf(mesh.Center(triangle)))] += glm::length(mesh.AreaNormal(triangle));
    return LocationType(std::ranges::max_element(areas) - areas.begin());
}

// Relies on the order of the enum: the arms and legs must come first, with LegRight the last of
// them.
bool IsLimb(LocationType location) {
    return location <= LocationType::LegRight;
}

// The location from the mesh is set first, so that a rule can override it. Tendons are painted
// only after the rules, because they need the final systems and location, and only where Muscular
// is the sole system.
void Classify(BodyModel& body, const BodyModel& builtin, const AtlasRules& rules) {
    for (Structure& structure : body.Structures()) {
        structure.location = RegionOf(structure.mesh);
        rules.Classify(structure, builtin.Find(structure.name));
        if (structure.systems == std::vector{SystemType::Muscular} && IsLimb(structure.location))
            PaintTendons(structure);
        if (!structure.systems.empty()) continue;
        Engine::Log::Warning("No rule gives \"{}\" a system, so it counts as connective tissue", structure.name);
        structure.systems = {SystemType::Tissues};
    }
}

void FillGaps(BodyModel& body, const BodyModel& builtin, const AtlasRules& rules) {
    const auto superseded = rules.Superseded(body, builtin);
    for (const Structure& structure : builtin.Structures()) {
        if (structure.mesh.Empty() || body.Find(structure.name)) continue;
        const auto better = superseded.find(structure.name);
        const bool isSuperseded = better != superseded.end();
        // When the atlas's better structure is male only, it replaces the built-in one for him but
        // leaves her with none. So a built-in structure that is not itself male is still copied,
        // and becomes female below.
        if (isSuperseded && (better->second != Sex::Male || structure.sex == Sex::Male)) continue;
        Structure& copy = body.Add(structure);
        copy.schematic = true;
        // The built-in structure serves as its own twin here. Microanatomy skips the rules and
        // keeps all that the built-in body says of it.
        if (!Database::AnatomyDatabaseHelpers::IsMicroanatomySystem(copy.systems[0])) rules.Classify(copy, &structure);
        // Comes after the rules, since one of them may set the sex too.
        if (isSuperseded) copy.sex = Sex::Female;
    }
}

/// Swells the schematic structures whose names hold `word` around everything of these systems.
void FitCover(BodyModel& body, std::string_view word, std::initializer_list<SystemType> systems, float reach) {
    // These point into the body's own meshes, so nothing may be added to the body before Enclose
    // has run.
    std::vector<Mesh*> covers;
    std::vector<const Mesh*> contents;
    for (Structure& structure : body.Structures()) {
        if (structure.sex == Sex::Male || structure.location == LocationType::None) continue;
        if (structure.schematic && structure.name.find(word) != std::string::npos)
            covers.push_back(&structure.mesh);
        else if (std::ranges::count(systems, structure.systems[0]) > 0)
            contents.push_back(&structure.mesh);
    }
    Enclose(covers, contents, reach);
}

/// A parent that has no mesh of its own comes from the built-in body, or else is a whole that can be disassembled.
void AddParents(BodyModel& body, const BodyModel& builtin) {
    // By index, since the parents that are added may have parents too.
    for (std::size_t i = 0; i < body.Structures().size(); ++i) {
        const Structure& child = body.Structures()[i];
        // A parent shared by several children is added for the first of them and found for the
        // rest, so its level, and for a new whole its systems and sex as well, come from that
        // first child.
        if (child.parent.empty() || body.Find(child.parent)) continue;
        const Structure* twin = builtin.Find(child.parent);
        // FillGaps has already copied the twins that have a mesh, except those the atlas
        // supersedes. Such a twin is not brought back here: a whole without a mesh takes its name
        // instead.
        if (twin && twin->mesh.Empty()) {
            body.Add(*twin).level = child.level;
        } else {
            body.Add({.name = child.parent,
                      .systems = child.systems,
                      .location = child.location,
                      .type = ItemType::DetailPart,
                      .level = child.level,
                      .sex = child.sex});
        }
    }
}

/// With meshes missing from the data, a whole may be left with too few pieces to take apart.
void DissolveSparseWholes(BodyModel& body) {
    // A whole with no child or just one becomes a Composite; two are enough to stay a DetailPart.
    for (Structure& structure : body.Structures())
        if (structure.type == ItemType::DetailPart && body.ChildrenOf(structure).size() < 2)
            structure.type = ItemType::Composite;
}

} // namespace

BodyModel MakeAtlasBody(const Engine::Path& dataFolder, const BodyModel& builtin, Progress& progress) {
    const AtlasRules rules(Engine::Folders::Assets() / "body/atlas/rules.txt");
    BodyModel body = ReadAtlasMeshes(dataFolder, progress);

    progress.Begin("Classifying");
    const Engine::Path female = dataFolder / AtlasFiles::FemaleFolder;
    const auto herFit = AddFemaleOrgans(body, female);
    // Has to follow AddFemaleOrgans, so that the rules reach her organs too, and precede FillGaps,
    // which compares the sexes that the rules have set.
    Classify(body, builtin, rules);
    FillGaps(body, builtin, rules);
    if (herFit) AddFemalePelvis(body, female, *herFit);

    // The lungs swell first, so that the skin covers them as they end up.
    FitCover(body, " lung", {SystemType::Respiratory}, 0.008f);
    progress.Begin("Fitting the skin");
    FitMaleSkin(body);
    // Without her fit or a readable skin, the schematic breasts are swollen over the tissue
    // beneath them instead.
    if (const auto hers = herFit ? ReadFemaleSkin(female, *herFit) : std::nullopt)
        FitFemaleSkin(body, *hers);
    else
        FitCover(body, " breast",
                 {SystemType::Skeletal, SystemType::Muscular, SystemType::Arteries, SystemType::Veins,
                  SystemType::Nervous, SystemType::Lymphatic, SystemType::Tissues},
                 0.016f);
    // Parents come from the rules and the built-in copies, so both must be done by now. The sparse
    // wholes can be judged only once the parents exist.
    AddParents(body, builtin);
    DissolveSparseWholes(body);
    Consolidate(body);
    AssignDepthLevels(body, SystemType::Muscular, MuscleLevels);
    return body;
}

} // namespace Content
