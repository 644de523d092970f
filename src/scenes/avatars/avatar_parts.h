#pragma once

#include "vr_rooms/avatars/avatar_creator.h"

namespace Scenes {

/// The parts of every avatar, modelled about their anchors in metres: heads and what sits on them about the eyes,
/// which are where the member's headset is, and bodies about the same point, since the body follows the head there.
/// One set serves a world; the creator and every rig share its materials.
struct AvatarLibrary {
    std::shared_ptr<const Avatars::AvatarModelContainer> parts;
    /// The materials that take the avatar's colours, by the names of their copies.
    Avatars::AvatarContainer::Materials skin, hair, jacket, shirt;
    /// What the creator offers.
    Avatars::AvatarCreator::AvatarSettings settings;
    /// The palettes of the creator.
    std::vector<Engine::Color> hairColours, skinColours, jacketColours, shirtColours;
};

/// Made on first use in the current world.
const AvatarLibrary& AvatarParts();

/// The anchors of a figure, made under `figure`: the head's, with the hair's and the eyewear's, and the body's, which
/// also holds the outfit. `head` and `body` give where each anchor goes.
struct AvatarAnchors {
    Engine::Ref<Engine::Node> head, hair, eyewear, neckwear, body, outfit;
};
AvatarAnchors AddAvatarAnchors(Engine::Node& head, Engine::Node& body);
/// A rig on `node` over those anchors.
Avatars::AvatarContainer& AddAvatarRig(Engine::Node& node, const AvatarAnchors& anchors);

} // namespace Scenes
