/*
 * Binds the trigger to the wand's effect and the menu button to dropping it, each only if the
 * controller has that button. The subscriptions belong to the controller's mapping and end with
 * it, not with the wand.
 */
#include "vr_input/tools/magic_wand_tool.h"

#include "engine/core/log.h"
#include "engine/render/particle_effect.h"
#include "vr_input/controllers/interactive_object_controller.h"
#include "vr_input/interaction/interaction_presenter.h"

using namespace Engine;

void MagicWandTool::InitGenericController(InteractiveObjectController& controller) {
    if (const auto* trigger = controller.Trigger())
        trigger->OnClick().Subscribe([this] { Boom(); }).AddTo(controller.MappingDisposable());
    if (const auto* menu = controller.Menu())
        menu->OnClick()
            .Subscribe([&controller] { controller.DropGrabbedTool(*Presenters::InteractionPresenter::Instance()); })
            .AddTo(controller.MappingDisposable());
}

void MagicWandTool::Boom() const {
    // The effect is optional; the log line is written either way.
    if (_particleSystem) _particleSystem->Play();
    Log::Info("boom");
}
