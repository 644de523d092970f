/*
 * Indexes a model's direct children by lower-case name, and looks its parts up there.
 */
#include "vr_input/devices/open_vr_controller_container.h"

#include "engine/text/unicode.h"

using namespace Engine;

namespace Controllers {

OpenVrControllerContainer::OpenVrControllerContainer(const Node& model) {
    // Of two children whose names differ only in case, `emplace` keeps the first.
    for (const Ref<Node>& child : model.Children()) _components.emplace(Unicode::ToLower(child->Name()), child);
}

// The name is compared as given, so "Tip" finds nothing where "tip" would.
Ref<Node> OpenVrControllerContainer::GetComponent(std::string_view name) const {
    const auto found = _components.find(name);
    return found == _components.end() ? nullptr : found->second;
}

Ref<Node> OpenVrControllerContainer::GetComponentAttach(std::string_view name) const {
    const Ref<Node> part = GetComponent(name);
    return part && part->ChildCount() > 0 ? &part->Child(0) : nullptr;
}

} // namespace Controllers
