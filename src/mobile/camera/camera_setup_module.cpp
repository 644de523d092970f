#include "mobile/camera/camera_setup_module.h"

#include "mobile/views/mobile_anatomy_item_instance.h"
using namespace Engine;

namespace Mobile::Actions::Anatomy {

CameraSetupModule::CameraSetupModule(Setup setup)
    : _setup(std::move(setup)),
      _isolateModule(_setup.moduleProvider->GetModule<Modules::IIsolateModule<Modules::Item>>()),
      _selectionModule(_setup.moduleProvider->GetModule<::Modules::ISelectionModule<Modules::Item>>()) {
    _setup.focusAction.Subscribe([this] { OnFocus(); }).AddTo(_subscriptions);
    _setup.resetAction.Subscribe([this] { OnReset(); }).AddTo(_subscriptions);
}

void CameraSetupModule::OnFocus() {
    if (!_setup.cameraSetup) return;
    if (const Ref<Modules::Item> item = _setup.tapped()) _setup.cameraSetup->CenterCamera(&item->GetNode());
}

void CameraSetupModule::OnReset() {
    // Alone, the reset of the anatomy has cleared the isolation already; in a room it waits for the room's echo.
    if (_setup.cameraSetup && !(_isolateModule && _isolateModule->IsolatedObject()))
        _setup.cameraSetup->ResetTransform();
}

void CameraSetupModule::Update() {
    if (!_setup.cameraSetup) return;
    ::UI::CameraSetup& camera = *_setup.cameraSetup;
    const Ref<Modules::Item> isolated = _isolateModule ? _isolateModule->IsolatedObject() : nullptr;
    // A module made on the way back from augmented reality finds the orbit as the isolation left it there.
    if (!_limitsFollowed || isolated != _lastIsolatedObject) camera.RestrictCameraRotation(!isolated);
    _limitsFollowed = true;
    if (isolated != _lastIsolatedObject) {
        if (isolated) camera.CenterCamera(&isolated->GetNode());
        _lastIsolatedObject = isolated;
    }
    const Ref<Modules::Item> selected = _selectionModule ? _selectionModule->SelectedObject() : nullptr;
    if (selected != _lastSelectedObject) {
        if (selected) camera.SetRotationPivot(&selected->GetNode());
        _lastSelectedObject = selected;
    }
}

} // namespace Mobile::Actions::Anatomy
