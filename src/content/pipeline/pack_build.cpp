/*
 * Defines the recipes for the packs and the build that runs one. A recipe holds the manifest, the
 * inputs whose changes call for a new build, and a function that makes the body. BuildPack runs
 * that function only if the stamp does not match or the build is forced, and then writes pack and
 * stamp through a staging folder.
 */
#include "content/pipeline/pack_build.h"

#include "content/atlas/atlas_body.h"
#include "content/atlas/atlas_files.h"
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
    // Naming follows the painting, so the subparts and animations are already in the body.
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

PackRecipe AtlasRecipe(const Engine::Path& dataFolder) {
    std::vector<Database::PackCredit> credits{
        {"Body meshes", "BodyParts3D, © The Database Center for Life Science", "CC BY-SA 2.1 Japan"}};
    std::optional<Engine::Path> termList;
    if (exists(dataFolder / AtlasFiles::Terms)) {
        termList = dataFolder / AtlasFiles::Terms;
        credits.push_back({"Latin and Spanish terms", "Z-Anatomy", "CC BY-SA 4.0"});
    }
    // An empty folder counts as absent and earns no credit.
    if (const auto female = dataFolder / AtlasFiles::FemaleFolder; exists(female) && !is_empty(female))
        credits.push_back({"Female pelvis, pelvic organs and skin", "Human Reference Atlas (HuBMAP)", "CC BY 4.0"});

    // Captures copies, because the recipe is used after this function has returned.
    const auto makeBody = [=](ItemIds& ids, Progress& progress) {
        const BodyModel builtin = MakeBuiltinBody(progress);
        // The built-in body's ids are reserved first; BuildPack reserves those of the finished
        // atlas body afterwards.
        ids.Reserve(builtin);
        BodyModel body = MakeAtlasBody(dataFolder, builtin, progress);
        Finish(body, termList, progress);
        return body;
    };
    return {
        .manifest = {.name = "Atlas", .credits = credits}, .inputs = {BodyTables(), dataFolder}, .makeBody = makeBody};
}

bool BuildPack(const PackRecipe& recipe, const Engine::Path& folder, Progress& progress, bool force) {
    // Taken before the body is made, so an input that changes during the build leaves a stamp that
    // no longer matches, and the next call builds again.
    const BuildStamp stamp(recipe.inputs);
    if (!force && stamp.Matches(folder)) return false;

    ItemIds ids;
    const BodyModel body = recipe.makeBody(ids, progress);
    ids.Reserve(body);

    StagingFolder staging(folder);
    WritePack(body, ids, recipe.manifest, staging.Path(), progress);
    // The stamp goes into the staging folder before the commit, so it arrives together with the
    // pack it describes. If writing throws, the commit is not reached.
    stamp.Write(staging.Path());
    staging.Commit();
    progress.End();
    return true;
}

} // namespace Content
