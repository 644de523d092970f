/*
 * Brings the application from its options to its first frame. Start settles the options for the
 * chosen edition, checks the content pack and the data folder, and only then creates the
 * application, whose world gets the device's profile before a scene is asked for. A pack, folder
 * or device that will not do is refused by an exception whose text tells the user what to change.
 */
#include "apps/launch/launch.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/pack/content_pack.h"
#include "foundation/services/build_settings.h"
#include "scenes/application.h"
#include "scenes/mobile/hub_scene.h"

#include <fmt/format.h>

namespace Launch {
namespace {

Database::ContentPack OpenPack(const Engine::Path& folder) {
    // Tested outside the try, or the catch would wrap this advice in the message about a damaged
    // pack.
    if (!exists(folder / Database::PackManifest::FileName))
        throw std::runtime_error(
            fmt::format("There is no content pack in {}. Start Osmira with ./run, which builds one, "
                        "or name a pack with --content.",
                        folder.string()));
    try {
        Database::ContentPack pack(folder);
        // Without its tables a scene could show nothing at all; a damaged model or text costs only itself.
        const auto tables = pack.ReadDatabases();
        // The results are dropped; the calls are made so that an exception from any variant comes
        // here, and not later in a scene.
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
    // The error_code overload leaves the wording to this function. A folder that exists already is
    // no error.
    create_directories(folder, error);
    if (error)
        throw std::runtime_error(fmt::format("The data folder {} cannot be made ({}). Name another with --data-dir.",
                                             folder.string(), error.message()));
}

/// A phone or tablet is a window of its screen's shape, and the scale that shows it keeps its size in inches.
void ApplyEdition(Options& options) {
    if (options.edition == Edition::Headset) return;
    if (options.device.kind == Engine::Device::Kind::Automatic) options.device.kind = Engine::Device::Kind::Window;
    // Automatic has become Window by now, so this catches only a device that was asked for, such
    // as --device simulated.
    if (options.device.kind != Engine::Device::Kind::Window)
        throw std::runtime_error("The phone and tablet editions run in a window. Leave --device out.");
    const DeviceProfile profile = ProfileOf(options.edition);
    // A phone without a given size is shown at 1080x2340 times 0.5, which is 540x1170.
    const Engine::Vec2 shown =
        options.sizeGiven ? Engine::Vec2(options.device.size) : Engine::Vec2(profile.screen) * profile.shownScale;
    options.device.size = glm::ivec2(glm::round(shown));
    // Dots per inch shrink with the picture, so that an inch covers the same share of its width:
    // for the phone 420 * 540 / 1080 = 210, and in a window 720 wide 280. A dpi that was given
    // stays as it is.
    if (!options.dpi) options.dpi = profile.dpi * shown.x / float(profile.screen.x);
    if (options.scene.empty()) options.scene = Scenes::HubSceneName;
}

void ApplyProfile(const Options& options, Engine::World& world) {
    auto& system = world.Service<Engine::SystemInfo>();
    system.SetDeviceMemory(options.memory);
    system.SetAugmentedReality(options.augmentedReality);
    if (options.dpi) system.SetScreenDpi(*options.dpi);
    if (options.edition != Edition::Headset) system.RequestOrientation(ProfileOf(options.edition).orientation);
}

} // namespace

DeviceProfile ProfileOf(Edition edition) {
    using enum Engine::ScreenOrientation;
    switch (edition) {
    case Edition::Phone: return {.screen = {1080, 2340}, .dpi = 420, .orientation = Portrait, .shownScale = 0.5f};
    case Edition::Tablet: return {.screen = {2560, 1600}, .dpi = 320, .orientation = Landscape, .shownScale = 0.5f};
    case Edition::Headset: break;
    }
    throw std::invalid_argument("The headset has no screen of its own");
}

Engine::Path ContentFolder(const Options& options) {
    return options.content.empty() ? Database::ContentPack::DefaultFolder() : options.content;
}

std::unique_ptr<Engine::Application> Start(Options options) {
    ApplyEdition(options);
    // Whatever can be refused without a window comes first, so that none flashes up.
    const Database::ContentPack pack = OpenPack(ContentFolder(options));
    const Engine::Path dataFolder = options.dataFolder.empty() ? Engine::Folders::UserData() : options.dataFolder;
    MakeDataFolder(dataFolder);

    auto application = std::make_unique<Engine::Application>(Engine::Application::Setup{
        .device = options.device, .dataFolder = dataFolder, .development = options.development, .seed = options.seed});
    application->GetWorld().Service<VR::Utils::BuildConfiguration>().locationsEnabled = options.locations;
    ApplyProfile(options, application->GetWorld());
    // Comes before the scenes start, so that what it registers is there when the first one is
    // looked for.
    if (options.prepare) options.prepare(application->GetWorld());
    const Engine::Task<> started = Scenes::Start(
        application->GetWorld(), {.content = pack.Folder(), .scene = options.scene, .observer = options.observer});
    // A first scene that cannot be built ends the program, and does not leave it running with a black window.
    application->Step({});
    // The result is asked for only when the task is done, to bring out the exception of a start
    // that failed. A start still under way is not waited for.
    if (started.IsCompleted()) started.Result();
    return application;
}

} // namespace Launch
