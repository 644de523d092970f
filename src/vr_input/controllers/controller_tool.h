#pragma once

#include "engine/scene/node.h"

class IControllerMapping;

/// What a controller needs to know of the tool that it carries.
class IInteractiveTool {
public:
    virtual ~IInteractiveTool() = default;

    virtual IControllerMapping& ControllerMapping() = 0;
    virtual bool VrRaycastEnabled() const = 0;
    virtual bool VrTouchEnabled() const = 0;
    virtual bool ControllerModelEnabled() const = 0;
    /// Where the tool's ray starts; empty for where the controller's own does.
    virtual Engine::Ref<Engine::Node> RaycastSource() const = 0;
};

/// The tool of an empty hand: the player's own mapping, with ray, touch and model on. The input handler owns it.
class ControllerTool final : public IInteractiveTool {
public:
    explicit ControllerTool(IControllerMapping& mapping) : _mapping(mapping) {}

    IControllerMapping& ControllerMapping() override { return _mapping; }
    bool VrRaycastEnabled() const override { return true; }
    bool VrTouchEnabled() const override { return true; }
    bool ControllerModelEnabled() const override { return true; }
    Engine::Ref<Engine::Node> RaycastSource() const override { return {}; }

private:
    IControllerMapping& _mapping;
};
