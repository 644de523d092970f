/*
 * Turns avatar records into part instances under a figure's anchors by comparing each record with
 * the last one applied. Changed parts are destroyed and built anew from their templates first, and
 * changed colours are then put on the materials of the instances present, found by name. The
 * record is stored at the end, as the base for the next comparison.
 */
#include "vr_rooms/avatars/avatar_container.h"

using namespace Engine;

namespace Avatars {
namespace {

bool Differ(Color a, Color b) {
    const Color d = a - b;
    // The squared distance over all four channels, so colours less than about 0.00001 apart count
    // as equal.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a >= 1e-10f;
}

// An instance's copy of a material named "Skin" is looked for as "Skin (Instance)". The sources
// must not be null.
std::vector<std::string> InstanceNames(const AvatarContainer::Materials& sources) {
    std::vector<std::string> names;
    for (const auto& material : sources) names.push_back(material->Name() + " (Instance)");
    return names;
}

} // namespace

template <class Part>
void AvatarContainer::Replace(Ref<Node>& instance, Part part, const Ref<Node>& anchor, bool atAnchor) {
    // The old instance goes before the template is looked up, so a part without one ends up empty
    // instead of keeping its predecessor.
    if (instance) instance->Destroy();
    instance = {};
    const AvatarPartTemplate* found =
        _setup.avatarModelContainer ? _setup.avatarModelContainer->Of(part).Find(part) : nullptr;
    if (!found || !*found || !anchor) return;
    Node& node = (*found)->Instantiate(*anchor, std::string(NameOf(part)));
    // Otherwise the instance keeps the local position it was made with.
    if (atAnchor) node.SetLocalPosition({});
    instance = node;
}

void AvatarContainer::SetAvatar(const Avatar& avatar) {
    const Avatar& last = _lastAvatar;
    if (avatar.HeadShape != last.HeadShape) Replace(_head, avatar.HeadShape, _setup.headTransform, true);
    // The body hangs from the outfit's anchor, as the creator's preview of it does.
    if (avatar.BodyShape != last.BodyShape) Replace(_body, avatar.BodyShape, _setup.outfitTransform, true);
    if (avatar.Hairstyle != last.Hairstyle) Replace(_hairstyle, avatar.Hairstyle, _setup.hairstyleTransform, true);
    if (avatar.Outfit != last.Outfit) Replace(_outfit, avatar.Outfit, _setup.outfitTransform, false);
    if (avatar.Neckwear != last.Neckwear) Replace(_neckwear, avatar.Neckwear, _setup.headTransform, false);
    if (avatar.Eyewear != last.Eyewear) Replace(_eyewear, avatar.Eyewear, _setup.headTransform, true);

    // A step whose part has no instance has nothing to colour, and is skipped.
    if (Differ(avatar.SkinColor, last.SkinColor)) {
        Colour(_head, avatar.SkinColor, _setup.skinMaterials);
        Colour(_body, avatar.SkinColor, _setup.skinMaterials);
    }
    if (Differ(avatar.HairColor, last.HairColor)) {
        // Hair alone colours the source materials too, so anything else drawn with them changes as
        // well.
        for (const auto& material : _setup.hairMaterials) material->SetColor(avatar.HairColor);
        Colour(_hairstyle, avatar.HairColor, _setup.hairMaterials);
    }
    if (Differ(avatar.PrimaryColor, last.PrimaryColor)) Colour(_body, avatar.PrimaryColor, _setup.primaryMaterials);
    if (Differ(avatar.SecondaryColor, last.SecondaryColor))
        Colour(_body, avatar.SecondaryColor, _setup.secondaryMaterials);
    // `last` refers to this very field, so assigning it any earlier would make the remaining
    // comparisons find no difference.
    _lastAvatar = avatar;
}

void AvatarContainer::SetColour(Color colour, const Materials& materials, const std::vector<std::string>& names) {
    for (const auto& material : materials)
        if (material && std::ranges::find(names, material->Name()) != names.end()) material->SetColor(colour);
}

void AvatarContainer::Colour(const Ref<Node>& instance, Color colour, const Materials& sources) {
    if (instance) SetColour(colour, AvatarPart::InstanceMaterials(*instance), InstanceNames(sources));
}

void AvatarContainer::Test() {
    if (const auto stored = AvatarExtensions::GetAvatarFromPreferences()) SetAvatar(*stored);
}

} // namespace Avatars
