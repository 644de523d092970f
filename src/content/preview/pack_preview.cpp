/*
 * Draws the structures of a pack from several directions into one picture. The database decides
 * which nodes of the model files are shown, and these go into one sketch; nodes to frame go into a
 * second sketch, which is measured but not drawn. The views are then rendered in parallel from the
 * first sketch and joined from left to right.
 */
#include "content/preview/pack_preview.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/pack/content_pack.h"
#include "content/pack/model_file.h"
#include "content/preview/sketch.h"
#include "engine/core/workers.h"

#include <glm/gtx/color_space.hpp>

#include <algorithm>

namespace Content {
namespace {

namespace Helpers = Database::AnatomyDatabaseHelpers;

bool Matches(const std::string& stringId, const std::vector<std::string>& names) {
    // An empty list matches nothing, so a caller for which it means "all" has to test for that
    // first.
    return std::ranges::any_of(names,
                               [&](const auto& name) { return stringId.find(StringIdOf(name)) != std::string::npos; });
}

bool IsShown(const Database::AnatomyItem& item, const Database::IAnatomyDatabaseData& data, const PreviewSetup& setup) {
    const bool isUnion = item.ItemType == ItemType::DetailPart || item.ItemType == ItemType::SubpartParent;
    // The cap keeps shallow systems visible: at level 3, a system that ends at level 2 still shows
    // its level 2.
    const int level = std::min(setup.level, data.GetAnatomySystems().at(item.SystemType).MaxStructureLevel);
    return !isUnion && item.StructureLevel >= level && (setup.only.empty() || Matches(item.StringId, setup.only));
}

// Works on its own copy of the surface, since the one in the model is shared and constant.
std::shared_ptr<const Surface> WithSubpartsColored(Surface surface, const ModelFile& model, int layer) {
    for (std::size_t i = 0; i < surface.uvs.size(); ++i) {
        const auto texel = model.SubpartTexel(surface.uvs[i]);
        const auto id = Helpers::GetSubpartId({texel.r, texel.g, texel.b, texel.a}, SubpartType(layer));
        // Steps of 68 degrees set neighbouring ids apart in hue: 5 gives 340, and 6 gives 408 %
        // 360 = 48.
        if (id != Helpers::NoSubpart) surface.colors[i] *= glm::rgbColor(Vec3(id * 68 % 360, 0.8f, 1));
    }
    return std::make_shared<Surface>(std::move(surface));
}

std::vector<ModelFile> ReadModels(const Database::ContentPack& pack, const Database::IAnatomyDatabaseData& data,
                                  const PreviewSetup& setup) {
    std::vector<std::string> ids;
    for (const auto& [id, group] : data.GetSystemGroups())
        if (setup.systems.empty() ||
            std::ranges::find_first_of(group.SystemTypes, setup.systems) != group.SystemTypes.end())
            std::ranges::copy(Helpers::GetSpawnableIds(group), std::back_inserter(ids));
    std::vector<ModelFile> models(ids.size());
    // Each worker writes only to its own slot, so no lock is needed and the order does not depend
    // on timing.
    Engine::ParallelFor(ids.size(), [&](std::size_t i) { models[i] = ModelFile::Read(pack.File(ids[i])); });
    return models;
}

Engine::Image SideBySide(const std::vector<Engine::Image>& images, int height) {
    int width = 0;
    for (const auto& image : images) width += image.width;
    Engine::Image sheet(width, height);
    int left = 0;
    for (const auto& image : images) {
        for (int y = 0; y < height; ++y) std::copy_n(&image.pixels[y * image.width], image.width, &sheet.At(left, y));
        left += image.width;
    }
    return sheet;
}

} // namespace

Engine::Image DrawPreview(const Database::ContentPack& pack, const PreviewSetup& setup) {
    const auto databases = pack.ReadDatabases();
    const auto& data = Helpers::RequireAnatomyDatabase(*databases, setup.variant);

    Sketch sketch, focused;
    for (const ModelFile& model : ReadModels(pack, data, setup)) {
        for (const auto& node : model.nodes) {
            const auto items = data.GetAnatomyItemsByStringId().find(node.name);
            if (!node.surface || items == data.GetAnatomyItemsByStringId().end()) continue;
            // Tested before `IsShown`, so a structure that is peeled off or filtered out can still
            // set the frame.
            if (Matches(node.name, setup.focus)) focused.Add({node.surface});
            // The first item under the name decides for the node, here and for the transparency.
            if (!IsShown(*items->second[0], data, setup)) continue;
            const bool isPainted = setup.subpartLayer >= 0 && model.subpartPalette;
            sketch.Add(
                {.surface = isPainted ? WithSubpartsColored(*node.surface, model, setup.subpartLayer) : node.surface,
                 .transparency = items->second[0]->Transparency});
        }
    }
    if (sketch.Empty() || (focused.Empty() && !setup.focus.empty()))
        throw std::invalid_argument("No structure matches");

    const Bounds focus = (focused.Empty() ? sketch : focused).GetBounds();
    std::vector<Engine::Image> images(setup.views.size());
    Engine::ParallelFor(images.size(), [&](std::size_t i) {
        images[i] = sketch.Draw(
            {.towardsViewer = setup.views[i], .focus = focus, .height = setup.height, .error = setup.error});
    });
    return SideBySide(images, setup.height);
}

} // namespace Content
