#pragma once

#include "vr_rooms/avatars/avatar_model_container.h"

namespace Avatars {

/// Builds a member's chosen parts under the anchors of a figure, and colours them. It lives on the player object of a
/// room, whose handler hands it each record that the member sends; only what differs from the last record is redone.
class AvatarContainer final : public Engine::Component {
public:
    using Materials = std::vector<std::shared_ptr<Engine::Material>>;
    struct Setup {
        Engine::Ref<Engine::Node> headTransform, bodyTransform, hairstyleTransform, outfitTransform, neckwearTransform,
            eyewearTransform;
        /// The parts' materials that take each colour, found on a part by their names.
        Materials hairMaterials, skinMaterials, primaryMaterials, secondaryMaterials;
        std::shared_ptr<const AvatarModelContainer> avatarModelContainer;
    };
    explicit AvatarContainer(Setup setup) : _setup(std::move(setup)) {}

    /// A part with no template, or whose value has no entry at all, stays empty.
    void SetAvatar(const Avatar& avatar);
    /// Colours each of `materials` whose name is one of `names`.
    static void SetColour(Engine::Color colour, const Materials& materials, const std::vector<std::string>& names);
    /// Shows the stored avatar, if there is one.
    void Test();

    const Engine::Ref<Engine::Node>& HeadTransform() const { return _setup.headTransform; }
    const Engine::Ref<Engine::Node>& BodyTransform() const { return _setup.bodyTransform; }
    const Engine::Ref<Engine::Node>& HairstyleTransform() const { return _setup.hairstyleTransform; }
    const Engine::Ref<Engine::Node>& OutfitTransform() const { return _setup.outfitTransform; }
    const Engine::Ref<Engine::Node>& NeckwearTransform() const { return _setup.neckwearTransform; }
    const Engine::Ref<Engine::Node>& EyewearTransform() const { return _setup.eyewearTransform; }

    // The present instances, empty at first.
    const Engine::Ref<Engine::Node>& Head() const { return _head; }
    const Engine::Ref<Engine::Node>& Body() const { return _body; }
    const Engine::Ref<Engine::Node>& Hairstyle() const { return _hairstyle; }
    const Engine::Ref<Engine::Node>& Outfit() const { return _outfit; }
    const Engine::Ref<Engine::Node>& Neckwear() const { return _neckwear; }
    const Engine::Ref<Engine::Node>& Eyewear() const { return _eyewear; }
    const Avatar& LastAvatar() const { return _lastAvatar; }

private:
    template <class Part>
    void Replace(Engine::Ref<Engine::Node>& instance, Part part, const Engine::Ref<Engine::Node>& anchor,
                 bool atAnchor);
    /// On the instance's own copies of `sources`.
    static void Colour(const Engine::Ref<Engine::Node>& instance, Engine::Color colour, const Materials& sources);

    Setup _setup;
    Engine::Ref<Engine::Node> _head, _body, _hairstyle, _outfit, _neckwear, _eyewear;
    Avatar _lastAvatar;
};

} // namespace Avatars
