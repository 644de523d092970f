#pragma once

#include "dicom/modules/view_module_interfaces.h"
#include "dicom/modules/volume_table.h"

// clang-format off
class ObjectDatabase;
namespace Views { class GrabableItemBehaviour; }
namespace VolumeRendering { class CrossSectionPlane; }
// clang-format on

namespace Dicom::Views {

/// Names the parts of a slice plane's template, on its root.
class SlicePlaneReferences final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<::Views::GrabableItemBehaviour> grabableItemBehaviour;
        Engine::Ref<VolumeRendering::CrossSectionPlane> crossSectionPlane;
    };
    explicit SlicePlaneReferences(Setup setup) : _setup(std::move(setup)) {}

    const Setup& Parts() const { return _setup; }

private:
    Setup _setup;
};

} // namespace Dicom::Views

namespace Dicom::Modules {

struct SlicePlaneFactorySettings {
    /// Posed as it is to lie in a volume one metre wide.
    Engine::Template slicePlaneTemplate;
    Engine::Ref<ObjectDatabase> objectDatabase;
};

/// Makes slice planes, and keeps them in the object database for as long as they live.
class SlicePlaneFactory {
public:
    explicit SlicePlaneFactory(SlicePlaneFactorySettings settings) : _settings(std::move(settings)) {}

    Views::SlicePlaneReferences& Create(std::uint32_t id) const;
    void Destroy(const Views::SlicePlaneReferences& plane) const;

private:
    SlicePlaneFactorySettings _settings;
};

/// Gives each volume a plane that cuts it and can be carried. The plane goes with its volume.
class SliceModule final : public Engine::Object, public ISliceModule {
public:
    using Interfaces = ::Modules::InterfaceList<ISliceModule>;
    /// From a volume's object id to its plane's.
    static constexpr std::uint32_t SlicePlaneIdOffset = 1000;
    explicit SliceModule(SlicePlaneFactory factory) : _slicePlaneFactory(std::move(factory)) {}

    bool GetSliceEnabled(const VolumeRef& volume) const override;
    Engine::Task<> SetSliceEnabled(VolumeRef volume, std::optional<bool> enabled,
                                   Engine::CancellationToken token) override;
    Engine::Ref<Views::SlicePlaneReferences> SlicePlane(const VolumeRef& volume) const override;

private:
    Views::SlicePlaneReferences& AddPlane(Views::IDicomVrInstance& volume);
    void RemovePlane(const VolumeRef& volume);

    SlicePlaneFactory _slicePlaneFactory;
    VolumeTable<Engine::Ref<Views::SlicePlaneReferences>> _slicePlaneReferences;
};

} // namespace Dicom::Modules
