#pragma once

#include "engine/scene/node.h"

#include <map>

namespace Controllers {

/// Finds the parts of a controller's model, which are its direct children, by their names in lower case.
class OpenVrControllerContainer {
public:
    explicit OpenVrControllerContainer(const Engine::Node& model);

    Engine::Ref<Engine::Node> GetComponent(std::string_view name) const;
    /// The point at which things are fixed to that part: its first child.
    Engine::Ref<Engine::Node> GetComponentAttach(std::string_view name) const;
    Engine::Ref<Engine::Node> Trackpad() const { return GetComponentAttach("trackpad"); }
    Engine::Ref<Engine::Node> Tip() const { return GetComponentAttach("tip"); }
    Engine::Ref<Engine::Node> Thumbstick() const { return GetComponentAttach("thumbstick"); }

private:
    std::map<std::string, Engine::Ref<Engine::Node>, std::less<>> _components;
};

} // namespace Controllers
