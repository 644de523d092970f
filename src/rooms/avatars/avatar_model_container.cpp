/*
 * Turns an avatar part into a drawable node with materials of its own, and lists the part's
 * originals.
 */
#include "rooms/avatars/avatar_model_container.h"

using namespace Engine;

namespace Avatars {

Node& AvatarPart::Instantiate(Node& parent, std::string name) const {
    Node& node = parent.AddChild(std::move(name));
    node.SetLocalPosition(localPosition);
    std::vector<DrawRange> own = ranges;
    // The copied ranges still point at the part's materials, so each is cloned; two ranges sharing
    // one material get two clones.
    for (DrawRange& range : own) {
        const auto copy = range.material->Clone();
        copy->SetName(range.material->Name() + " (Instance)");
        range.material = copy;
    }
    node.Add<GeometryRenderer>().SetGeometry(mesh, std::move(own));
    return node;
}

// In range order, repeats included.
std::vector<std::shared_ptr<Material>> AvatarPart::SharedMaterials() const {
    std::vector<std::shared_ptr<Material>> materials;
    for (const DrawRange& range : ranges) materials.push_back(range.material);
    return materials;
}

} // namespace Avatars
