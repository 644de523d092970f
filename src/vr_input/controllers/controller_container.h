#pragma once

#include "engine/engine.h"

namespace Engine {
class LineRenderer;
}
namespace Teleport {
class ParabolicPointer;
}
class VrMenu;
class VrRaycast;
class VrTouch;

/// Names the parts of a hand, or of the rig that stands in for one. Lives on its top node. Any part may be missing.
class ControllerContainer final : public Component {
public:
    struct Setup {
        Ref<Node> model;      ///< Holds the controller's model.
        Ref<Node> controller; ///< Switched off while the hand is lost.
        Ref<Node> tool;       ///< Holds a tool that has been picked up.
        Ref<Node> raycastOrigin, touchOrigin, radialMenu;
        Ref<Node> touchObject; ///< Holds what is grabbed; if empty, the parent of the touch volume does.
        // Those of these that are empty are looked for on the container's own node.
        Ref<::VrRaycast> vrRaycast;
        Ref<::VrTouch> vrTouch;
        Ref<Engine::LineRenderer> lineRenderer;
        Ref<Teleport::ParabolicPointer> parabolicPointer;
        Ref<::VrMenu> vrMenu;
    };
    explicit ControllerContainer(Setup setup) : _setup(std::move(setup)) {}
    ControllerContainer() = default;

    /// The container whose parts this one gives: itself, unless it is a networked hand's that forwards to the real one.
    const ControllerContainer& Reference() const { return _reference ? *_reference : *this; }
    void SetReference(Ref<ControllerContainer> container) { _reference = std::move(container); }

    Ref<Node> Model() const { return Parts().model; }
    Ref<Node> Controller() const { return Parts().controller; }
    Ref<Node> Tool() const { return Parts().tool; }
    Ref<Node> RaycastOrigin() const { return Parts().raycastOrigin; }
    Ref<Node> TouchOrigin() const { return Parts().touchOrigin; }
    Ref<Node> RadialMenu() const { return Parts().radialMenu; }
    Ref<Node> TouchObject() const;
    Ref<::VrRaycast> VrRaycast() const;
    Ref<::VrTouch> VrTouch() const;
    Ref<Engine::LineRenderer> LineRenderer() const;
    Ref<Teleport::ParabolicPointer> ParabolicPointer() const;
    Ref<::VrMenu> VrMenu() const { return Parts().vrMenu; }

private:
    const Setup& Parts() const { return Reference()._setup; }
    template <class T>
    Ref<T> OrOnNode(const Ref<T>& given) const {
        return given ? given : Reference().GetNode().Get<T>();
    }

    Setup _setup;
    Ref<ControllerContainer> _reference;
};
