#pragma once

#include "anatomy_data/modules/module_provider.h"
#include "dicom/scene/dicom_vr_instance.h"
#include "foundation/services/quality_mode_setting_asset.h"

namespace Dicom::Views {
class SlicePlaneReferences;
}

namespace Common::Modules {

/// A pose in the world, and a scale under the parent.
struct ScenePlacementData {
    Engine::Vec3 position;
    Engine::Quat rotation;
    Engine::Vec3 localScale{1};

    static ScenePlacementData Of(const Engine::Node& node) {
        return {node.Position(), node.Rotation(), node.LocalScale()};
    }
    void ApplyTo(Engine::Node& node) const { node.SetPose({position, rotation}).SetLocalScale(localScale); }
};

class IScenePlacementModule : public virtual ::Modules::IModule {
public:
    virtual std::vector<std::pair<Dicom::VolumeRef, ScenePlacementData>> AllScenePlacementData() const = 0;
    virtual ScenePlacementData GetScenePlacementData(const Dicom::VolumeRef& volume) const = 0;
    virtual void SetScenePlacementData(const Dicom::VolumeRef& volume, const ScenePlacementData& placement) = 0;
};

} // namespace Common::Modules

/// How each volume is looked at, one module for each aspect. A single user's modules have acted by the time they
/// return; a room's ask the host first. Setting no value makes a module forget the volume, and leaves its picture as
/// it is. A setter throws `std::invalid_argument` without a volume.
namespace Dicom::Modules {

/// The values that are shown, as shares of a range that depends on the `ColoringMode`.
struct WindowingData {
    float min = 0, max = 0;
    bool operator==(const WindowingData&) const = default;
};
inline constexpr WindowingData WholeWindow{0, 1};

class IFocusModule : public virtual ::Modules::IModule {
public:
    virtual VolumeRef FocusedObject() const = 0;
    /// With no volume, none has the focus.
    virtual Engine::Task<> SetFocusedObject(VolumeRef volume, Engine::CancellationToken token = {}) = 0;
};

class IWindowingModule : public virtual ::Modules::IModule {
public:
    virtual std::optional<WindowingData> GetWindowingData(const VolumeRef& volume) const = 0;
    virtual Engine::Task<> SetWindowingData(VolumeRef volume, std::optional<WindowingData> window,
                                            Engine::CancellationToken token = {}) = 0;
    Engine::Task<> SetVisibilityWindow(VolumeRef volume, float min, float max, Engine::CancellationToken token = {}) {
        return SetWindowingData(std::move(volume), WindowingData{min, max}, std::move(token));
    }
};

class IColoringModule : public virtual ::Modules::IModule {
public:
    virtual ColoringMode GetColoringMode(const VolumeRef& volume) const = 0;
    virtual Engine::Task<> SetColoringMode(VolumeRef volume, std::optional<ColoringMode> mode,
                                           Engine::CancellationToken token = {}) = 0;
};

/// Never shared: it suits the picture to this user's machine.
class IQualityModule : public virtual ::Modules::IModule {
public:
    virtual QualityMode GetQualityMode(const VolumeRef& volume) const = 0;
    virtual Engine::Task<> SetQualityMode(VolumeRef volume, std::optional<QualityMode> mode, bool mobilePlatform,
                                          Engine::CancellationToken token = {}) = 0;
};

class ISliceModule : public virtual ::Modules::IModule {
public:
    virtual bool GetSliceEnabled(const VolumeRef& volume) const = 0;
    /// Either value makes the plane if there is none; no value destroys it.
    virtual Engine::Task<> SetSliceEnabled(VolumeRef volume, std::optional<bool> enabled,
                                           Engine::CancellationToken token = {}) = 0;
    /// Shown or not; empty if the volume has none.
    virtual Engine::Ref<Views::SlicePlaneReferences> SlicePlane(const VolumeRef& volume) const = 0;
};

class IResetModule : public virtual ::Modules::IModule {
public:
    /// Focus, slice plane, window and colouring; not quality or placement.
    virtual Engine::Task<> ResetModulesForObject(VolumeRef volume, Engine::CancellationToken token = {}) = 0;
};

} // namespace Dicom::Modules
