/*
 * Reads a folder of scans and adds its first series to the room through the shared scene manager.
 * Load waits, stops on a room's client, builds the volume on a worker and then uploads it.
 * Destroying the component cancels the token that the wait and the upload are given.
 */
#include "dicom/scene/debug_dicom_loader.h"

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "dicom/scene/dicom_scene_manager.h"
#include "dicom/volume/series_import.h"
#include "engine/tasks/waits.h"
#include "foundation/application/osmira_application_controller.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Dicom::Utilities {

Task<> DebugDicomLoader::Load() {
    co_await Delay(2s, _disposeCancellationTokenSource.Token());
    if (OsmiraApplicationController::IsRoomClient()) co_return;
    // The path is copied into the task, so the worker does not reach into the component.
    const auto data = co_await RunOnWorker([path = _setup.path]() -> std::shared_ptr<Scene::IDicom3dData> {
        // The entries refer into the files that were read, so those have to outlive them.
        const auto files = Scene::SeriesImport::DicomReader().TryReadDicomImageFiles(path);
        const auto groups = files.Entries();
        // A folder without a readable series gives null, which ends Load quietly below.
        if (groups.empty()) return nullptr;
        return std::make_shared<Scene::Dicom3dData>(Scene::SeriesImport::BuildVolume(std::get<2>(groups.front())));
    });
    if (!data) co_return;
    const auto volumes =
        _setup.networkModuleProviderFactory->NetworkModuleProvider().GetModule<Scene::IDicomSceneManager>();
    // A room whose service never answered has no scans.
    if (!volumes) co_return Log::Warning("The room does not share scans, so {} is not shown", _setup.path.string());
    co_await volumes->CreateAndAddNewInstance(
        data, [](int percent) { Log::Info("Upload progress: {}", percent); }, _disposeCancellationTokenSource.Token());
}

} // namespace Dicom::Utilities
