#pragma once

#include "engine/tasks/task.h"
#include "vr_input/interaction/contracts.h"

// What the controller mapping asks of rooms, the tutorial and the scan viewer. A scene may have none of them.
namespace Presenters {

/// Shows a hand's laser pointer to the rest of a room. It lives on the parent of the hand's node.
class ISharedPointer {
public:
    virtual ~ISharedPointer() = default;
    virtual void Initialize(Engine::Ref<Engine::Node> rayOrigin, Engine::Ref<Engine::Node> cursor) = 0;
    virtual void CmdSetEnabled(bool enabled) = 0;
};

/// Implemented by the component that runs the tutorial.
class ITutorialControls {
public:
    virtual ~ITutorialControls() = default;
    virtual bool RadialMenuEnabled() const = 0;
};

/// Implemented by the component that knows which scan the viewer's controls act on.
class IScanFocus {
public:
    virtual ~IScanFocus() = default;
    /// A ray has come to the handle of `volume`. It ignores whatever is no scan.
    virtual Engine::Task<> SetFocusedObject(Engine::Ref<Views::IGazeable> volume) = 0;
};

} // namespace Presenters
