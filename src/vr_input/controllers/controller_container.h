#pragma once

#include "engine/scene/node.h"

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
class ControllerContainer final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> model;      ///< Holds the controller's model.
        Engine::Ref<Engine::Node> controller; ///< Switched off while the hand is lost.
        Engine::Ref<Engine::Node> tool;       ///< Holds a tool that has been picked up.
        Engine::Ref<Engine::Node> raycastOrigin, touchOrigin, radialMenu;
        Engine::Ref<Engine::Node>
            touchObject; ///< Holds what is grabbed; if empty, the parent of the touch volume does.
        // Those of these that are empty are looked for on the container's own node.
        Engine::Ref<::VrRaycast> vrRaycast;
        Engine::Ref<::VrTouch> vrTouch;
        Engine::Ref<Engine::LineRenderer> lineRenderer;
        Engine::Ref<Teleport::ParabolicPointer> parabolicPointer;
        Engine::Ref<::VrMenu> vrMenu;
    };
    explicit ControllerContainer(Setup setup) : _setup(std::move(setup)) {}
    ControllerContainer() = default;

    /// The container whose parts this one gives: itself, unless it is a networked hand's that forwards to the real one.
    const ControllerContainer& Reference() const { return _reference ? *_reference : *this; }
    void SetReference(Engine::Ref<ControllerContainer> container) { _reference = std::move(container); }

    Engine::Ref<Engine::Node> Model() const { return Parts().model; }
    Engine::Ref<Engine::Node> Controller() const { return Parts().controller; }
    Engine::Ref<Engine::Node> Tool() const { return Parts().tool; }
    Engine::Ref<Engine::Node> RaycastOrigin() const { return Parts().raycastOrigin; }
    Engine::Ref<Engine::Node> TouchOrigin() const { return Parts().touchOrigin; }
    Engine::Ref<Engine::Node> RadialMenu() const { return Parts().radialMenu; }
    Engine::Ref<Engine::Node> TouchObject() const;
    Engine::Ref<::VrRaycast> VrRaycast() const;
    Engine::Ref<::VrTouch> VrTouch() const;
    Engine::Ref<Engine::LineRenderer> LineRenderer() const;
    Engine::Ref<Teleport::ParabolicPointer> ParabolicPointer() const;
    Engine::Ref<::VrMenu> VrMenu() const { return Parts().vrMenu; }

private:
    const Setup& Parts() const { return Reference()._setup; }
    template <class T>
    Engine::Ref<T> OrOnNode(const Engine::Ref<T>& given) const {
        return given ? given : Reference().GetNode().Get<T>();
    }

    Setup _setup;
    Engine::Ref<ControllerContainer> _reference;
};
