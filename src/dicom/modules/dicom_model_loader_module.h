#pragma once

#include "anatomy_data/modules/id_resolver.h"
#include "anatomy_data/modules/model_loader_module.h"
#include "dicom/modules/view_module_interfaces.h"
#include "dicom/scene/dicom_scene_manager.h"

namespace Dicom::Modules {

/// How all volumes are being looked at, by their instance ids: what someone who joins a room must be told.
struct DicomModel {
    template <class T>
    using ById = std::vector<std::pair<std::string, T>>;

    std::optional<std::string> focusedObject;
    /// Each in the range of its volume's colouring mode.
    ById<WindowingData> windowingData;
    ById<Common::Modules::ScenePlacementData> scenePlacementData;
    ById<ColoringMode> coloringModeData;
    ById<bool> sliceEnabledData;
    ById<Common::Modules::ScenePlacementData> slicePlaneScenePlacementData;
};

using IDicomResolver = ::Networking::IResolver<Views::IDicomVrInstance, std::string>;
using IDicomModelLoader = Common::Modules::IModelLoaderModule<DicomModel>;

/// A volume's instance id, and the volume of an id.
class DicomSceneInstanceResolver final : public IDicomResolver {
public:
    using Interfaces = ::Modules::InterfaceList<IDicomResolver>;
    explicit DicomSceneInstanceResolver(std::shared_ptr<Scene::IDicomSceneManager> volumes)
        : _dicomSceneManager(std::move(volumes)) {}

    std::optional<std::string> GetId(const VolumeRef& volume) const override;
    VolumeRef ResolveFromId(const std::optional<std::string>& id) const override;

private:
    std::shared_ptr<Scene::IDicomSceneManager> _dicomSceneManager;
};

/// Takes and applies a `DicomModel`, on the modules of the provider that owns it.
class DicomModelLoaderModule final : public Engine::Object, public IDicomModelLoader {
public:
    using Interfaces = ::Modules::InterfaceList<IDicomModelLoader>;
    DicomModelLoaderModule(const Common::Modules::IModuleProvider& modules, std::shared_ptr<IDicomResolver> resolver)
        : _moduleProvider(modules), _resolver(std::move(resolver)) {}

    DicomModel GetModel() const override;
    /// Passes over the entries of volumes that are not in the scene.
    Engine::Task<> LoadModel(DicomModel model, Engine::CancellationToken token) override;
    bool ModelLoaded() const override { return _modelLoaded; }

private:
    const Common::Modules::IModuleProvider& _moduleProvider;
    std::shared_ptr<IDicomResolver> _resolver;
    bool _modelLoaded = false;
};

} // namespace Dicom::Modules
