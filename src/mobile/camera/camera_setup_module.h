#pragma once

#include "mobile/camera/camera_setup.h"
#include "mobile/modules/mobile_module_interfaces.h"

namespace Mobile::Actions::Anatomy {

/// Ties the orbit camera to taps and to the anatomy: a focus tap centres it on the structure, a double tap on nothing
/// takes it back to the start unless a structure stands alone, isolating a structure centres on it and locks the orbit,
/// and the selected structure becomes the pivot. The input handler owns it, and updates it each frame in the normal
/// view only.
class CameraSetupModule final : public Engine::Object {
public:
    struct Setup {
        Engine::Observable<> focusAction, resetAction;
        /// The structure under the last tap.
        std::function<Engine::Ref<Modules::Item>()> tapped;
        const Common::Modules::IModuleProvider* moduleProvider = nullptr;
        Engine::Ref<::UI::CameraSetup> cameraSetup;
    };
    explicit CameraSetupModule(Setup setup);

    void Update();

private:
    void OnFocus();
    void OnReset();

    Setup _setup;
    std::shared_ptr<Modules::IIsolateModule<Modules::Item>> _isolateModule;
    std::shared_ptr<::Modules::ISelectionModule<Modules::Item>> _selectionModule;
    Engine::Ref<Modules::Item> _lastIsolatedObject, _lastSelectedObject;
    bool _limitsFollowed = false;
    Engine::CompositeDisposable _subscriptions;
};

} // namespace Mobile::Actions::Anatomy
