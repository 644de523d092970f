#include "mobile/input/input_handler.h"

#include "engine/devices/touch.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "mobile/views/mobile_anatomy_item_instance.h"

using namespace Engine;

namespace Mobile {
namespace {

/// The first finger, while it is on the screen.
std::optional<Touch> FirstTouch() {
    const auto touches = Service<Touchscreen>().Touches();
    return touches.empty() ? std::nullopt : std::optional(touches.front());
}

} // namespace

InputHandler::InputHandler(Setup setup) : _setup(std::move(setup)) {
    const bool mouse = Service<Touchscreen>().EmulatesWithMouse();
    _tapProcessor =
        std::make_unique<Actions::Interaction::TapProcessingModule>(Actions::Interaction::TapProcessingModule::Setup{
            .settings = mouse ? _setup.settings.mouse : _setup.settings.touch,
            .pressed = [] { return FirstTouch() && !FirstTouch()->IsUp(); },
            // A finger's last place stays readable in the frame that lifts it.
            .position = [] { return FirstTouch() ? FirstTouch()->position : Vec2(); }});
}

void InputHandler::OnFirstFrame() {
    _tapProcessor->Tapped().Subscribe([this] { Select(); }).AddTo(_actions);
}

void InputHandler::OnFrame() {
    _tapProcessor->Update();
}

void InputHandler::Select() const {
    using Item = Views::MobileAnatomyItemInstance;
    const auto selection =
        _setup.singlePlayerModuleProvider->ModuleProvider().GetModule<::Modules::ISelectionModule<Item>>();
    const Ref<Camera> camera = Camera::Main();
    if (!selection || !camera) return;
    Ref<Item> candidate;
    if (const auto hit = Service<Physics>().Raycast(camera->ScreenPointToRay(_tapProcessor->LastTapPosition())))
        candidate = hit->collider->GetNode().Get<Item>();
    // Compared with what is selected now, and not with this action's last result, so that a selection cleared by other
    // means does not swallow the next tap on the same structure.
    if (candidate.Get() == selection->SelectedObject().Get()) return;
    selection->SetSelectedObject(candidate);
}

} // namespace Mobile
