#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/controllers/grabable_tool.h"
#include "vr_input/interaction/grabable_interactive_item.h"
#include "vr_input/mapping/controller_mapping.h"

/// The base of things that, while held, change what the controller does. It is its own mapping, and binds nothing
/// until a tool overrides a hook; so a tool must also bind some way to drop it.
class GrabableToolController : public Views::GrabableInteractiveItem, public IGrabableTool, public IControllerMapping {
public:
    struct Setup {
        Views::GrabableInteractiveItem::Setup item;
        bool vrRaycastEnabled = false, vrTouchEnabled = false, controllerModelEnabled = false;
        Engine::Ref<Engine::Node> raycastSource;
    };

    IControllerMapping& ControllerMapping() override { return *this; }
    Engine::Ref<Engine::Node> RaycastSource() const override { return _raycastSource; }
    bool VrRaycastEnabled() const override { return _vrRaycastEnabled.Value(); }
    bool VrTouchEnabled() const override { return _vrTouchEnabled.Value(); }
    bool ControllerModelEnabled() const override { return _controllerModelEnabled.Value(); }
    const Engine::ReadOnlyReactiveProperty<bool>& VrRaycastEnabledProperty() const { return _vrRaycastEnabled; }
    const Engine::ReadOnlyReactiveProperty<bool>& VrTouchEnabledProperty() const { return _vrTouchEnabled; }
    const Engine::ReadOnlyReactiveProperty<bool>& ControllerModelEnabledProperty() const {
        return _controllerModelEnabled;
    }

protected:
    explicit GrabableToolController(Setup setup)
        : GrabableInteractiveItem(std::move(setup.item)),
          _vrRaycastEnabled(setup.vrRaycastEnabled),
          _vrTouchEnabled(setup.vrTouchEnabled),
          _controllerModelEnabled(setup.controllerModelEnabled),
          _raycastSource(std::move(setup.raycastSource)) {}

    // A change counts from the next grab.
    Engine::ReactiveProperty<bool> _vrRaycastEnabled, _vrTouchEnabled, _controllerModelEnabled;

private:
    Engine::Ref<Engine::Node> _raycastSource;
};
