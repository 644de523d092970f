#pragma once

#include "engine/scene/node.h"
#include "vr_input/controllers/controller_model_container.h"
#include "vr_input/elements/trigger_settings.h"
#include "vr_input/pointer/reactive_raycast_settings.h"
#include "vr_input/teleport/parabolic_pointer_settings.h"

namespace Engine {
class Material;
class Shader;
} // namespace Engine

namespace Controllers {
struct OculusControllerConfiguration {
    /// Goes under a hand's model holder, and carries a `ControllerHelper`.
    Engine::Template controllerTemplate;
};
} // namespace Controllers

/// The base of whatever settings an application hangs on to the input settings.
class InputSettingsPartial {
public:
    virtual ~InputSettingsPartial() = default;
};

/// The timings, switches, templates and materials of input. There is one for the whole application; it outlives scenes,
/// and so do changes to it.
class InputSettings {
public:
    struct Setup {
        Engine::Seconds defaultButtonHoldTime{0.15};
        InputElements::TriggerSettings defaultTriggerSettings;
        ReactiveRaycastSettings raycastSettings;
        Teleport::ParabolicPointerSettings parabolicPointerSettings;
        Engine::LayerMask teleportLayerMask; ///< What stops the teleport arc.
        float lineRendererWidth = 0.01f;
        Engine::Seconds fadeTime{0.15};

        bool usePropertyBlock = true;
        bool useStabilization = false;
        bool teleportEnabled = true;
        bool raycastOnlyOnTrigger = false;
        bool useDefaultControllers = false; ///< For the hands of other people in a room.
        bool ignoreNavMesh = false;

        Engine::Template playerTemplate, controllerTemplate;
        ::ControllerModelContainer controllerModelContainer;
        Controllers::OculusControllerConfiguration oculusControllerConfiguration;
        std::shared_ptr<Engine::Material> lineRendererMaterial, cursorMaterial;
        const Engine::Shader* copyShader = nullptr;
        std::shared_ptr<::InputSettingsPartial> inputSettingsPartial;
    };

    static InputSettings& Instance();
    /// Replaces everything. References to its parts stay valid.
    void Configure(Setup setup) { _setup = std::move(setup); }

    Engine::Seconds DefaultButtonHoldTime() const { return _setup.defaultButtonHoldTime; }
    const InputElements::TriggerSettings& DefaultTriggerSettings() const { return _setup.defaultTriggerSettings; }
    const ReactiveRaycastSettings& RaycastSettings() const { return _setup.raycastSettings; }
    float MaxRaycastDistance() const { return _setup.raycastSettings.maxDistance; }
    void SetMaxRaycastDistance(float distance) { _setup.raycastSettings.maxDistance = distance; }
    Teleport::ParabolicPointerSettings& ParabolicPointerSettings() { return _setup.parabolicPointerSettings; }
    Engine::LayerMask TeleportLayerMask() const { return _setup.teleportLayerMask; }
    float LineRendererWidth() const { return _setup.lineRendererWidth; }
    Engine::Seconds FadeTime() const { return _setup.fadeTime; }

    bool UsePropertyBlock() const { return _setup.usePropertyBlock; }
    bool UseStabilization() const { return _setup.useStabilization; }
    bool TeleportEnabled() const { return _setup.teleportEnabled; }
    void SetTeleportEnabled(bool enabled) { _setup.teleportEnabled = enabled; }
    bool RaycastOnlyOnTrigger() const { return _setup.raycastOnlyOnTrigger; }
    bool UseDefaultControllers() const { return _setup.useDefaultControllers; }
    bool IgnoreNavMesh() const { return _setup.ignoreNavMesh; }

    const Engine::Template& PlayerTemplate() const { return _setup.playerTemplate; }
    const Engine::Template& ControllerTemplate() const { return _setup.controllerTemplate; }
    const ::ControllerModelContainer& ControllerModelContainer() const { return _setup.controllerModelContainer; }
    const Controllers::OculusControllerConfiguration& OculusControllerConfiguration() const {
        return _setup.oculusControllerConfiguration;
    }
    const std::shared_ptr<Engine::Material>& LineRendererMaterial() const { return _setup.lineRendererMaterial; }
    const std::shared_ptr<Engine::Material>& CursorMaterial() const { return _setup.cursorMaterial; }
    /// What ghosts are drawn with.
    const Engine::Shader& CopyShader() const;
    ::InputSettingsPartial* InputSettingsPartial() const { return _setup.inputSettingsPartial.get(); }

private:
    Setup _setup;
};
