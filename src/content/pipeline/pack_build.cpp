#include "content/pipeline/pack_build.h"

#include "content/names/name_body.h"
#include "content/names/terminology.h"
#include "content/pack/item_ids.h"
#include "content/pack/pack_writer.h"
#include "content/pipeline/build_stamp.h"
#include "content/pipeline/builtin_body.h"
#include "content/pipeline/progress.h"
#include "content/pipeline/staging_folder.h"

namespace Content {
namespace {

Engine::Path BodyTables() {
    return Engine::Folders::Assets() / "body";
}

void Finish(BodyModel& body, const std::optional<Engine::Path>& termList, Progress& progress) {
    progress.Begin("Painting and naming");
    AddSkeletonFeatures(body);
    NameBody(body, Terminology(BodyTables() / "terms", termList));
}

} // namespace

PackRecipe BuiltinRecipe() {
    const auto makeBody = [](ItemIds&, Progress& progress) {
        BodyModel body = MakeBuiltinBody(progress);
        Finish(body, std::nullopt, progress);
        return body;
    };
    return {.manifest = {.name = "Built-in model"}, .inputs = {BodyTables()}, .makeBody = makeBody};
}

bool BuildPack(const PackRecipe& recipe, const Engine::Path& folder, Progress& progress, bool force) {
    const BuildStamp stamp(recipe.inputs);
    if (!force && stamp.Matches(folder)) return false;

    ItemIds ids;
    const BodyModel body = recipe.makeBody(ids, progress);
    ids.Reserve(body);

    StagingFolder staging(folder);
    WritePack(body, ids, recipe.manifest, staging.Path(), progress);
    stamp.Write(staging.Path());
    staging.Commit();
    progress.End();
    return true;
}

} // namespace Content
