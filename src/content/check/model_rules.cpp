/*
 * Compares the model files of a pack with the item rows that call for them. For each required
 * group and location, `CheckVariant` finds the file, gathers the rows that need a mesh there, and
 * lets a `PartRules` walk the file's nodes. Each node is matched to its row by name, then tested
 * for placement, for the extent of a union and, where the row has subparts, for its painting.
 * Problems and mesh counts are added to what the caller passes in, so several variants can share
 * them.
 */
#include "content/check/model_rules.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/pack/content_pack.h"
#include "content/pack/required_parts.h"

#include <fmt/format.h>

#include <set>

namespace Content {
namespace {

namespace Helpers = Database::AnatomyDatabaseHelpers;
using Database::AnatomyItem;

// Slack for comparing positions, in the model's own units, since stored floats rarely match
// exactly.
constexpr float Tolerance = 1e-4f;

// These two types have a mesh that covers the same ground as their children's, so it is checked
// against them and left out of the triangle totals.
bool IsUnion(const AnatomyItem& item) {
    return item.ItemType == ItemType::DetailPart || item.ItemType == ItemType::SubpartParent;
}

/// One model part, and the first rows of the meshes that it should hold.
struct PartRules {
    const Engine::Path& file;
    const ModelFile& model;
    std::map<std::string, const AnatomyItem*> expected;
    std::vector<std::string>& problems;

    void Require(bool holds, std::string_view name, std::string_view rule) const {
        if (!holds) problems.push_back(fmt::format("{}: {}: {}", file.string(), name, rule));
    }

    // Expects a node with a surface, which `Check` makes sure of.
    void CheckNode(const ModelFile::Node& node, const AnatomyItem& item) const {
        Require(!node.isTurnedOrScaled, node.name, "a mesh node has scale 1 and no rotation");
        Require(glm::distance(node.surface->GetBounds().Center(), node.position) < Tolerance, node.name,
                "a mesh's pivot is the centre of its bounds");
        const bool isPiece = item.Parent && item.Parent->ItemType != ItemType::Composite;
        // Node 0 is the root. A piece must hang from a node named after its parent row, so a
        // parent index of 0 is wrong for it; a mesh with no parent row, or only a Composite above
        // it, must hang from the root itself.
        const bool isPlaced =
            isPiece ? node.parent > 0 && model.nodes[node.parent].name == item.Parent->StringId : node.parent == 0;
        Require(isPlaced, node.name, "a row's children are its node's children, and other meshes the root's");
        // `isPlaced` also guards the index: only then is `node.parent` known to point at the
        // DetailPart's node.
        if (isPiece && isPlaced && item.Parent->ItemType == ItemType::DetailPart)
            Require(glm::distance(node.position, model.nodes[node.parent].position) > Tolerance, node.name,
                    "a DetailPart's children lie off its centre");
        if (IsUnion(item)) CheckUnion(node);
    }

    // Compares bounding boxes: the box around all pieces must meet the whole's own box at both
    // corners. `whole` must be an element of `model.nodes`, because its children are found by
    // comparing addresses.
    void CheckUnion(const ModelFile::Node& whole) const {
        std::optional<Bounds> pieces;
        for (const auto& node : model.nodes) {
            const auto item = expected.find(node.name);
            if (node.parent < 0 || &model.nodes[node.parent] != &whole || !node.surface) continue;
            if (item == expected.end() || item->second->ItemType == ItemType::Hole) continue;
            const Bounds bounds = node.surface->GetBounds();
            // The box starts as the first piece's bounds, so that no default box or origin is
            // drawn into it.
            pieces = pieces.value_or(bounds);
            pieces->Encapsulate(bounds);
        }
        const Bounds own = whole.surface->GetBounds();
        // Without any piece the optional stays empty and the rule fails before it is read. The two
        // corner distances together must stay below 0.001.
        Require(pieces && glm::distance(pieces->min, own.min) + glm::distance(pieces->max, own.max) < 10 * Tolerance,
                whole.name, "its mesh is the union of its children's");
    }

    void CheckPainting(const ModelFile::Node& node, const Database::SubpartMap& subparts) const {
        const auto& uvs = node.surface->uvs;
        const bool isPaintable = model.subpartPalette && !uvs.empty();
        Require(isPaintable, node.name, "a bone with subparts needs the subpart texture and coordinates into it");
        if (!isPaintable) return;
        // The coordinates must be exactly equal, not merely close. A triangle then shows a single
        // texel, and looking at the vertices below is enough to know what is painted on it.
        bool isSharp = true;
        for (const auto& level : node.surface->levels)
            for (const auto& [a, b, c] : level.triangles) isSharp = isSharp && uvs[a] == uvs[b] && uvs[a] == uvs[c];
        Require(isSharp, node.name, "the corners of a triangle fall on one texel at every level of detail");

        std::set<std::pair<SubpartType, std::uint8_t>> painted;
        for (const Vec2 uv : uvs) {
            const auto texel = model.SubpartTexel(uv);
            // One texel can name a subpart in each of three channels. A texel of (3, 0, 7) marks
            // colour 3 of SP0, 0 of SP1 and 7 of SP2.
            painted.insert({{SubpartType::SP0, texel.r}, {SubpartType::SP1, texel.g}, {SubpartType::SP2, texel.b}});
        }
        for (const auto& [key, subpart] : subparts)
            Require(painted.contains({key.type, key.colorId}), node.name,
                    fmt::format("the subpart \"{}\" is painted nowhere", subpart.EnglishName));
    }

    void Check(const Database::SubpartsByItemId& subparts, std::map<SystemType, CheckReport::Counts>& counts) const {
        Require(!model.nodes.empty() && !model.nodes[0].surface, "root", "a model part has a root without a mesh");
        std::set<std::string> found;
        for (const auto& node : model.nodes) {
            if (!node.surface) continue;
            const auto row = expected.find(node.name);
            Require(row != expected.end(), node.name, "a mesh needs a row of this group and location");
            // The insertion fails for a name already met, which reports the second mesh; that mesh
            // is still checked and counted.
            Require(found.insert(node.name).second, node.name, "a StringId names one mesh");
            if (row == expected.end()) continue;
            const AnatomyItem& item = *row->second;
            CheckNode(node, item);
            if (subparts.contains(item.Id)) CheckPainting(node, subparts.at(item.Id));

            auto& own = counts[item.SystemType];
            ++own.meshes;
            // A DetailPart of 100 triangles whose two Leaves have 60 and 40 adds three meshes but
            // only 100 triangles.
            if (IsUnion(item)) continue;
            own.triangles += node.surface->levels[0].triangles.size();
            own.coarseTriangles += node.surface->levels.back().triangles.size();
        }
        // The reverse of the lookup above: a row whose name no mesh node had is reported here.
        for (const auto& [name, item] : expected) Require(found.contains(name), name, "its row calls for a mesh");
    }
};

} // namespace

void ModelRules::CheckVariant(const Database::IAnatomyDatabaseData& data, const Database::SubpartsByItemId& subparts,
                              std::vector<std::string>& problems, std::map<SystemType, CheckReport::Counts>& counts) {
    for (const auto& [group, location] : RequiredParts(data)) {
        try {
            const Engine::Path file = _pack.File(Helpers::GetSpawnableIdForLocation(*group, location));
            // Each file is read once and kept for later calls. If reading throws, nothing is
            // stored, so a later call tries again.
            if (!_files.contains(file)) _files.emplace(file, ModelFile::Read(file));
            PartRules rules{file, _files.at(file), {}, problems};
            // `emplace` keeps the row met first when several share a StringId, so the mesh is
            // checked and counted once, under that row's system and with that row's subparts.
            for (const AnatomyItem* item : group->AnatomyItems)
                if (item->LocationType == location && item->ItemType != ItemType::Composite)
                    rules.expected.emplace(item->StringId, item);
            rules.Check(subparts, counts);
        } catch (const Engine::FileError& error) {
            // An unreadable file becomes one problem, and the loop goes on to the next part.
            problems.push_back(error.what());
        }
    }
}

} // namespace Content
