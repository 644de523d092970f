/*
 * Builds the scan viewer's modules when the component is created and registers them with the
 * factory's provider. The scene manager, the resolver and the windowing module are made first,
 * because other modules must be given the same instances. Focus requests go through the network
 * provider instead, so that a room's focus module can pass them on.
 */
#include "dicom/modules/dicom_module_provider.h"

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "dicom/modules/dicom_model_loader_module.h"
#include "dicom/modules/view_modules.h"

using namespace Engine;

namespace Dicom::Modules {

void DicomModuleProvider::OnCreate() {
    ::Modules::ModuleProvider& provider = _setup.moduleProviders->ModuleProvider();
    const auto volumes = std::make_shared<Scene::DicomSceneManager>(
        std::make_unique<Views::DicomVrInstanceFactory>(_setup.dicomVrInstanceFactorySettings),
        std::make_unique<Scene::GuidDicomInstanceIdFactory>());
    const auto resolver = std::make_shared<DicomSceneInstanceResolver>(volumes);
    const auto windowing = std::make_shared<WindowingModule>();

    provider.RegisterModule(volumes);
    provider.RegisterModule(resolver);
    provider.RegisterModule(std::make_shared<FocusModule>());
    provider.RegisterModule(windowing);
    provider.RegisterModule(std::make_shared<SliceModule>(SlicePlaneFactory(_setup.slicePlaneFactorySettings)));
    provider.RegisterModule(std::make_shared<ScenePlacementModule>(volumes));
    // Keeps a plain reference to the provider, which must outlive every use of this module.
    provider.RegisterModule(std::make_shared<DicomModelLoaderModule>(provider, resolver));
    provider.RegisterModule(std::make_shared<DicomResetModule>(provider));
    // Must be given the windowing module registered above: a fresh one would not be the one that
    // IWindowingModule leads to.
    provider.RegisterModule(std::make_shared<WindowingColoringModule>(std::make_shared<ColoringModule>(), windowing));
    provider.RegisterModule(std::make_shared<QualityModule>(_setup.qualitySettings));
}

// Whatever a ray can rest on may come in; what is not a scan turns null in the cast and leaves the
// focus alone.
Task<> DicomModuleProvider::SetFocusedObject(Ref<::Views::IGazeable> volume) {
    const VolumeRef scan = volume.As<Views::IDicomVrInstance>();
    // A room that does not share scans has none to focus.
    if (const auto focus = _setup.moduleProviders->NetworkModuleProvider().GetModule<IFocusModule>(); scan && focus)
        co_await focus->SetFocusedObject(scan);
}

} // namespace Dicom::Modules
