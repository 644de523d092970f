/*
 * Declares modules that each handle one aspect of how a volume is viewed. Focus, window, colouring
 * and quality keep their own record, while placement reads and writes the scene node.
 * `WindowingColoringModule` sits on top of a colouring and a windowing module and keeps the two in
 * step; the reset module reaches the others through the module provider. The setters defined for
 * focus, window, plain colouring and quality finish their work before they return their task.
 */
#pragma once

#include "dicom/modules/view_module_interfaces.h"
#include "dicom/modules/volume_table.h"
#include "dicom/scene/dicom_scene_manager.h"

#include <map>

/// The single user's view modules, but for the slice plane's. The module provider owns them.
namespace Dicom::Modules {

class FocusModule final : public IFocusModule {
public:
    using Interfaces = ::Modules::InterfaceList<IFocusModule>;

    VolumeRef FocusedObject() const override { return _focused.Get(); }
    Engine::Task<> SetFocusedObject(VolumeRef volume, Engine::CancellationToken token) override;

private:
    // Kept so that the next change of focus can tell this volume that it has lost it.
    VolumeRef _focused;
};

class WindowingModule final : public IWindowingModule {
public:
    using Interfaces = ::Modules::InterfaceList<IWindowingModule>;

    std::optional<WindowingData> GetWindowingData(const VolumeRef& volume) const override;
    Engine::Task<> SetWindowingData(VolumeRef volume, std::optional<WindowingData> window,
                                    Engine::CancellationToken token) override;

private:
    // No entry means that no window was set, which `GetWindowingData` reports as empty and not as
    // `WholeWindow`.
    VolumeTable<WindowingData> _windowingData;
};

// Knows nothing of windows: setting a mode here leaves the window's shares unconverted. It has no
// `Interfaces` list, unlike the wrapper below.
class ColoringModule final : public IColoringModule {
public:
    ColoringMode GetColoringMode(const VolumeRef& volume) const override;
    Engine::Task<> SetColoringMode(VolumeRef volume, std::optional<ColoringMode> mode,
                                   Engine::CancellationToken token) override;

private:
    // A volume without an entry counts as `Greyscale`.
    VolumeTable<ColoringMode> _coloringData;
};

/// Colours a volume, and converts its window so that the same values stay in view.
class WindowingColoringModule final : public Engine::Object, public IColoringModule {
public:
    using Interfaces = ::Modules::InterfaceList<IColoringModule>;
    // Both modules are used without a null check, so both must be given.
    WindowingColoringModule(std::shared_ptr<IColoringModule> coloring, std::shared_ptr<IWindowingModule> windowing)
        : _baseColoringModule(std::move(coloring)), _windowingModule(std::move(windowing)) {}

    ColoringMode GetColoringMode(const VolumeRef& volume) const override;
    Engine::Task<> SetColoringMode(VolumeRef volume, std::optional<ColoringMode> mode,
                                   Engine::CancellationToken token) override;

private:
    // The only record of the mode; this class stores none itself.
    std::shared_ptr<IColoringModule> _baseColoringModule;
    // Read at each change of mode, so a window that was set directly on this module is converted
    // too.
    std::shared_ptr<IWindowingModule> _windowingModule;
};

class QualityModule final : public IQualityModule {
public:
    using Interfaces = ::Modules::InterfaceList<IQualityModule>;
    /// Throws if a list names a mode twice.
    explicit QualityModule(const QualityModuleSettings& settings);

    QualityMode GetQualityMode(const VolumeRef& volume) const override;
    Engine::Task<> SetQualityMode(VolumeRef volume, std::optional<QualityMode> mode, bool mobilePlatform,
                                  Engine::CancellationToken token) override;

private:
    // Holds the mode and not the steps, which depend on the platform passed to the setter. A
    // volume without an entry counts as `Medium`.
    VolumeTable<QualityMode> _qualityData;
    // Steps by mode, built once from the settings. A mode can only be set if the chosen platform's
    // map has it.
    std::map<QualityMode, int> _desktopQualitySettings, _mobileQualitySettings;
};

// Has nothing to go stale: a volume that was moved by other means reports its new pose. Both
// single-volume methods throw `std::invalid_argument` without a volume.
class ScenePlacementModule final : public Common::Modules::IScenePlacementModule {
public:
    using Interfaces = ::Modules::InterfaceList<IScenePlacementModule>;
    using Placement = Common::Modules::ScenePlacementData;
    explicit ScenePlacementModule(std::shared_ptr<Scene::IDicomSceneManager> volumes)
        : _dicomSceneManager(std::move(volumes)) {}

    std::vector<std::pair<VolumeRef, Placement>> AllScenePlacementData() const override;
    Placement GetScenePlacementData(const VolumeRef& volume) const override;
    void SetScenePlacementData(const VolumeRef& volume, const Placement& placement) override;

private:
    // Needed only to list the volumes; a single volume's placement comes from its own node.
    std::shared_ptr<Scene::IDicomSceneManager> _dicomSceneManager;
};

// Looks its modules up anew on each reset instead of holding on to them.
class DicomResetModule final : public Engine::Object, public IResetModule {
public:
    using Interfaces = ::Modules::InterfaceList<IResetModule>;
    explicit DicomResetModule(const Common::Modules::IModuleProvider& modules) : _moduleProvider(modules) {}

    Engine::Task<> ResetModulesForObject(VolumeRef volume, Engine::CancellationToken token) override;

private:
    // Not owned, so the provider must outlive this module.
    const Common::Modules::IModuleProvider& _moduleProvider;
};

/// The values that a window's 0 and 1 stand for.
Engine::Vec2 WindowRange(const Views::IDicomVrInstance& volume, ColoringMode mode);
/// The window that shows `values`, not clamped. Where the range is a single value, all of it.
WindowingData WindowOf(Engine::Vec2 values, Engine::Vec2 range);

} // namespace Dicom::Modules
