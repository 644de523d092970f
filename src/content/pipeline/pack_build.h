#pragma once

#include "anatomy_data/pack/pack_manifest.h"
#include "content/model/body_model.h"

#include <functional>

namespace Content {

class ItemIds;
class Progress;

/// How to make one pack.
struct PackRecipe {
    Database::PackManifest manifest;  ///< The name and credits.
    std::vector<Engine::Path> inputs; ///< The files and folders that `makeBody` reads.
    /// Returns the finished body. It may reserve ids first, to keep them as they are in another pack.
    std::function<BodyModel(ItemIds&, Progress&)> makeBody;
};

PackRecipe BuiltinRecipe();
/// `dataFolder` holds the files of `AtlasFiles`.
PackRecipe AtlasRecipe(const Engine::Path& dataFolder);

/// Replaces the pack in `folder` in one step, and only with a complete one. Returns false, having done nothing, if
/// the pack there is up to date and `force` is not set.
bool BuildPack(const PackRecipe& recipe, const Engine::Path& folder, Progress& progress, bool force = false);

} // namespace Content
