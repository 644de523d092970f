#include "apps/launch/launch.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/pack/content_pack.h"
#include "foundation/services/build_settings.h"
#include "scenes/application.h"

#include <fmt/format.h>

namespace Launch {
namespace {

Database::ContentPack OpenPack(const Engine::Path& folder) {
    if (!exists(folder / Database::PackManifest::FileName))
        throw std::runtime_error(
            fmt::format("There is no content pack in {}. Start Osmira with ./run, which builds one, "
                        "or name a pack with --content.",
                        folder.string()));
    try {
        Database::ContentPack pack(folder);
        // Without its tables a scene could show nothing at all; a damaged model or text costs only itself.
        const auto tables = pack.ReadDatabases();
        for (const auto& entry : Database::AnatomyDatabaseHelpers::DatabaseVariants)
            tables->GetAnatomyDatabase(entry.variant);
        return pack;
    } catch (const std::exception& error) {
        throw std::runtime_error(
            fmt::format("The content pack is damaged: {}. If ./run built it, delete its folder.", error.what()));
    }
}

void MakeDataFolder(const Engine::Path& folder) {
    std::error_code error;
    create_directories(folder, error);
    if (error)
        throw std::runtime_error(fmt::format("The data folder {} cannot be made ({}). Name another with --data-dir.",
                                             folder.string(), error.message()));
}

} // namespace

Engine::Path ContentFolder(const Options& options) {
    return options.content.empty() ? Database::ContentPack::DefaultFolder() : options.content;
}

std::unique_ptr<Engine::Application> Start(const Options& options) {
    // Whatever can be refused without a window comes first, so that none flashes up.
    const Database::ContentPack pack = OpenPack(ContentFolder(options));
    const Engine::Path dataFolder = options.dataFolder.empty() ? Engine::Folders::UserData() : options.dataFolder;
    MakeDataFolder(dataFolder);

    auto application = std::make_unique<Engine::Application>(Engine::Application::Setup{
        .device = options.device, .dataFolder = dataFolder, .development = options.development});
    application->GetWorld().Service<VR::Utils::BuildConfiguration>().locationsEnabled = options.locations;
    if (options.prepare) options.prepare(application->GetWorld());
    const Engine::Task<> started =
        Scenes::Start(application->GetWorld(), {.content = pack.Folder(), .scene = options.scene});
    // A first scene that cannot be built ends the program, and does not leave it running with a black window.
    application->Step({});
    if (started.IsCompleted()) started.Result();
    return application;
}

} // namespace Launch
