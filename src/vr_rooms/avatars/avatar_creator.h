#pragma once

#include "vr_rooms/avatars/avatar_container.h"

namespace Avatars {

/// Builds the record that the avatar creator shows: the figure's sex, the head, body and hair stepped through those of
/// that sex, and four colours. It shows its choice on three preview parts under the anchors of a rig, drawn with the
/// shared materials that the colours change. It lives beside the creator's panel, which `AvatarCreatorUI` binds to it.
class AvatarCreator final : public Engine::Component {
public:
    enum class Sex : std::int32_t { Male = 0, Female = 1 };

    using Materials = AvatarContainer::Materials;
    /// What the creator offers, in stepping order; no list names a part twice.
    struct AvatarSettings {
        std::vector<Hairstyle> FemaleHairstyles, MaleHairsyles;
        std::vector<HeadShape> FemaleHeadShapes, MaleHeadShapes;
        std::vector<BodyShape> FemaleBodyShapes, MaleBodyShapes;
        /// Each holds at least one.
        Materials SkinMaterials, HairMaterials, JacketMaterials, ShirtMaterials;
    };
    struct Setup {
        Engine::Ref<AvatarContainer> avatarContainer;
        AvatarSettings avatarSettings;
        std::shared_ptr<const AvatarModelContainer> avatarModelContainer;
    };
    explicit AvatarCreator(Setup setup) : _setup(std::move(setup)) {}

    void Init();
    const Avatar& GetAvatar() const { return _avatar; }
    bool IsFemale() const { return _isFemale && _isFemale->Value(); }

    // Each steps the raw counter of its part, which may run below 0.
    void IncreaseHairstyles() { Step(_hairIndex, 1); }
    void DecreaseHairStyles() { Step(_hairIndex, -1); }
    void IncreaseHeads() { Step(_headIndex, 1); }
    void DecreaseHeads() { Step(_headIndex, -1); }
    void IncreaseBodies() { Step(_bodyIndex, 1); }
    void DecreaseBodies() { Step(_bodyIndex, -1); }

    /// Another sex fills in its parts and draws a new figure; the same one changes nothing.
    void IsFemale(bool val);
    void SetSex(Sex sex) { IsFemale(sex == Sex::Female); }

    void SetHairColour(Engine::Color colour);
    void SetSkinColour(Engine::Color colour);
    void SetPrimaryColour(Engine::Color colour);
    void SetSecondaryColour(Engine::Color colour);

    /// Shows the record's parts, which must be among those of the present sex.
    void SetAvatar(const Avatar& avatar);
    /// A random head, body and hair of the present sex.
    void ResetAvatar();

    /// The raw counters, which pick the entry at |counter mod count|.
    int HairIndex() const { return _hairIndex ? _hairIndex->Value() : 0; }
    int HeadIndex() const { return _headIndex ? _headIndex->Value() : 0; }
    int BodyIndex() const { return _bodyIndex ? _bodyIndex->Value() : 0; }
    /// The parts offered now, in stepping order.
    std::size_t AvailableCount(HeadShape) const { return _availableHeadShapes.size(); }
    std::size_t AvailableCount(BodyShape) const { return _availableBodyShapes.size(); }
    std::size_t AvailableCount(Hairstyle) const { return _availableHairStyles.size(); }
    /// The three preview objects, once `Init` has run.
    const Engine::Ref<Engine::Node>& HairPreview() const { return _hair; }
    const Engine::Ref<Engine::Node>& HeadPreview() const { return _head; }
    const Engine::Ref<Engine::Node>& BodyPreview() const { return _body; }

private:
    template <class Part>
    using Available = std::vector<std::pair<Part, AvatarPartTemplate>>;

    static void Step(const std::unique_ptr<Engine::ReactiveProperty<int>>& counter, int by) {
        if (counter) counter->SetValue(counter->Value() + by);
    }
    void SetAvailableShapes(bool female);
    template <class Part>
    void SetAvailableTemplates(Available<Part>& available, const std::vector<Part>& parts) const;
    template <class Part>
    void Follow(Engine::ReactiveProperty<int>& counter, const Available<Part>& available, Part& field,
                const Engine::Ref<Engine::Node>& preview);
    static void SetTemplate(const AvatarPartTemplate& partTemplate, const Engine::Ref<Engine::Node>& preview);
    Engine::Ref<Engine::Node> MakePreview(const char* name, const Engine::Ref<Engine::Node>& anchor);

    Setup _setup;
    Available<HeadShape> _availableHeadShapes;
    Available<BodyShape> _availableBodyShapes;
    Available<Hairstyle> _availableHairStyles;
    std::unique_ptr<Engine::ReactiveProperty<bool>> _isFemale;
    std::unique_ptr<Engine::ReactiveProperty<int>> _hairIndex, _headIndex, _bodyIndex;
    Engine::Ref<Engine::Node> _hair, _head, _body;
    Avatar _avatar;
};

} // namespace Avatars
