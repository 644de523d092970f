#pragma once

#include "dicom/modules/slice_module.h"
#include "dicom/scene/dicom_vr_instance_factory.h"
#include "vr_shell/mapping/mapping_neighbours.h"

namespace Modules {
class NetworkModuleProviderFactory;
}

namespace Dicom::Modules {

/// Fills a scene's single-player provider with the scan viewer's modules, and gives the focus to the volume that a ray
/// rests on. A room would fill the factory's other provider with modules that share each change.
class DicomModuleProvider final : public Engine::Component, public Presenters::IScanFocus {
public:
    struct Setup {
        Views::DicomVrInstanceFactorySettings dicomVrInstanceFactorySettings;
        SlicePlaneFactorySettings slicePlaneFactorySettings;
        Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProviders;
        QualityModuleSettings qualitySettings;
    };
    explicit DicomModuleProvider(Setup setup) : _setup(std::move(setup)) {}

    Engine::Task<> SetFocusedObject(Engine::Ref<::Views::IGazeable> volume) override;

private:
    void OnCreate() override;

    Setup _setup;
};

} // namespace Dicom::Modules
