#pragma once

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
        Ref<Node> raycastSource;
    };

    IControllerMapping& ControllerMapping() override { return *this; }
    Ref<Node> RaycastSource() const override { return _raycastSource; }
    bool VrRaycastEnabled() const override { return _vrRaycastEnabled.Value(); }
    bool VrTouchEnabled() const override { return _vrTouchEnabled.Value(); }
    bool ControllerModelEnabled() const override { return _controllerModelEnabled.Value(); }
    const ReadOnlyReactiveProperty<bool>& VrRaycastEnabledProperty() const { return _vrRaycastEnabled; }
    const ReadOnlyReactiveProperty<bool>& VrTouchEnabledProperty() const { return _vrTouchEnabled; }
    const ReadOnlyReactiveProperty<bool>& ControllerModelEnabledProperty() const { return _controllerModelEnabled; }

protected:
    explicit GrabableToolController(Setup setup)
        : GrabableInteractiveItem(std::move(setup.item)),
          _vrRaycastEnabled(setup.vrRaycastEnabled),
          _vrTouchEnabled(setup.vrTouchEnabled),
          _controllerModelEnabled(setup.controllerModelEnabled),
          _raycastSource(std::move(setup.raycastSource)) {}

    // A change counts from the next grab.
    ReactiveProperty<bool> _vrRaycastEnabled, _vrTouchEnabled, _controllerModelEnabled;

private:
    Ref<Node> _raycastSource;
};
