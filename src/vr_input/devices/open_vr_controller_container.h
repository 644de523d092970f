#pragma once

#include "engine/engine.h"

#include <map>

namespace Controllers {

/// Finds the parts of a controller's model, which are its direct children, by their names in lower case.
class OpenVrControllerContainer {
public:
    explicit OpenVrControllerContainer(const Node& model);

    Ref<Node> GetComponent(std::string_view name) const;
    /// The point at which things are fixed to that part: its first child.
    Ref<Node> GetComponentAttach(std::string_view name) const;
    Ref<Node> Trackpad() const { return GetComponentAttach("trackpad"); }
    Ref<Node> Tip() const { return GetComponentAttach("tip"); }
    Ref<Node> Thumbstick() const { return GetComponentAttach("thumbstick"); }

private:
    std::map<std::string, Ref<Node>, std::less<>> _components;
};

} // namespace Controllers
