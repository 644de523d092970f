/*
 * Avatars are tested here on two levels. The room tests store an avatar and a name in a guest's
 * preferences, start its client beside a host, and compare the rig of the guest's player as each
 * side has it. The preferences have to be written before the client starts, so that the joining
 * player finds them. The later tests need no network: they build nodes in a single World, call the
 * rig, the body or the mirror directly, and check parents, positions, colours and active flags.
 */
#include "engine/net/identity.h"
#include "engine/render/primitives.h"
#include "rooms/avatars/avatar_body_behaviour.h"
#include "rooms/avatars/avatar_container.h"
#include "rooms/connection/osmira_network_player_handler.h"
#include "support/room_test.h"

using namespace Engine;
using namespace Avatars;

namespace {

using Networking::OsmiraNetworkPlayerHandler;

// Compares addresses, so a second node that merely looks alike does not pass. An empty reference
// gives false and is never dereferenced.
bool Is(const Ref<Node>& node, const Node& expected) {
    return node && &*node == &expected;
}

/// A head of one material, the skin's, for every head; and nothing else.
std::shared_ptr<AvatarModelContainer> Heads(const std::shared_ptr<Material>& skin) {
    auto parts = std::make_shared<AvatarModelContainer>();
    for (const auto& [head, name] : MembersOf<HeadShape>()) {
        if (head == HeadShape::None) continue;
        auto part = std::make_shared<AvatarPart>();
        part->mesh = Primitives::Sphere(0.1f)->Data();
        // The one range spans all the indices of the sphere, so the whole head is drawn in the
        // skin. Its material is the shared pointer itself, not a copy, which is what lets a test
        // tell the shared skin from an instance of it.
        part->ranges = {{.count = std::uint32_t(part->mesh.indices.size()), .material = skin}};
        parts->HeadShapes().Add(head, part);
    }
    return parts;
}

class AvatarRoom : public Testing::RoomTest {
protected:
    void Furnish() override {
        auto& manager = NewNode("Network").Add<Net::Manager>(Net::Settings{.playerTemplate = "Player"});
        const auto skin = Material::Lit(Colors::White);
        skin->SetName("Skin");
        // The function keeps its own shared pointers to the parts and the skin, so both outlive
        // Furnish. The rig is added before the network handler because the handler is given a
        // reference to it.
        manager.RegisterTemplate("Player", [parts = Heads(skin), skin](Node& player) {
            Node& head = player.AddChild("Head");
            auto& rig = player.Add<AvatarContainer>(
                {.headTransform = head, .skinMaterials = {skin}, .avatarModelContainer = parts});
            player.Add<OsmiraNetworkPlayerHandler>({.avatarContainer = rig});
        });
    }

    // Takes the avatar as plain text and not as an Avatar, so that a test can also store one that
    // is out of range or cut short. The name is the same each time, and tests wait for it as a
    // sign that the player's data has come through.
    static void Store(const Member& member, const std::string& avatar) {
        member.world->GetPreferences().SetString("Avatar", avatar);
        member.world->GetPreferences().SetString("playerName", "Ann");
    }
    /// The rig of `whose` player, as `member` has it; empty until both have it.
    static Ref<AvatarContainer> RigOf(const Member& whose, const Member& member) {
        // The network id is what the two worlds have in common: it is read from the player in the
        // world of `whose` and looked up in that of `member`. RigOf(guest, host) is thus the
        // host's copy of the guest's player. FindObject is given no world, so the member's is made
        // current first, and it stays current afterwards.
        const auto own = OwnPlayer(whose);
        if (!own) return {};
        const Net::ObjectId id = own->NetworkId();
        member.world->MakeCurrent();
        const auto node = Net::FindObject(id);
        return node ? node->Get<AvatarContainer>() : Ref<AvatarContainer>();
    }
    // A member's world holds the players of the others too, so the local flag picks out its own.
    // The result is empty until that player has spawned, which callers inside RunUntil rely on.
    static Ref<OsmiraNetworkPlayerHandler> OwnPlayer(const Member& member) {
        for (const auto& player : member.All<OsmiraNetworkPlayerHandler>())
            if (player->IsLocalPlayer()) return player;
        return {};
    }
};

TEST_F(AvatarRoom, OthersSeeTheStoredAvatarAndNameAndTheOwnerDrawsNone) {
    Member& host = Host();
    Member& guest = AddMember();
    Store(guest, AvatarExtensions::ToJson(AvatarExtensions::DefaultMaleAvatar));
    guest.Manager().StartClient();
    // Waits for the head and not just for the rig, since the rig is there as soon as the player
    // is, while the head is made only from an avatar that has arrived.
    RunUntil([&] { return RigOf(guest, host) && RigOf(guest, host)->Head(); });
    Settle();

    EXPECT_EQ(OwnPlayer(guest)->RawName(), "Ann");
    AvatarContainer& seen = *RigOf(guest, host);
    EXPECT_EQ(seen.LastAvatar(), AvatarExtensions::DefaultMaleAvatar);
    EXPECT_EQ(seen.Head()->Name(), "Head_Male_1");
    // The host must have coloured an instance: were the shared skin coloured instead, every head
    // drawn with it would change along with this player's.
    const auto copy = seen.Head()->Get<GeometryRenderer>()->Materials().at(0);
    EXPECT_EQ(copy->Name(), "Skin (Instance)");
    EXPECT_EQ(copy->Color(), AvatarExtensions::DefaultMaleAvatar.SkinColor);
    // Its own figure is the owner's to see by other means.
    EXPECT_FALSE(RigOf(guest, guest)->Head());
}

TEST_F(AvatarRoom, TheServerDropsAnAvatarThatNamesNoPart) {
    Member& host = Host();
    Member& guest = AddMember();
    // This is well-formed JSON with a readable colour, so the head shape of 99 is the only thing
    // to object to.
    Store(guest, R"({"HeadShape":99,"SkinColor":{"r":1,"g":1,"b":1,"a":1}})");
    guest.Manager().StartClient();
    // No head will appear here to wait for, so the name serves as the sign. Without that wait, the
    // checks below would pass on a rig that had not been sent anything yet.
    RunUntil([&] { return OwnPlayer(guest) && OwnPlayer(guest)->RawName() == "Ann"; });
    Settle();
    EXPECT_EQ(RigOf(guest, host)->LastAvatar(), Avatar{});
    EXPECT_FALSE(RigOf(guest, host)->Head());
}

TEST_F(AvatarRoom, AStoredAvatarThatCannotBeReadStillLetsTheNameThrough) {
    Member& host = Host();
    Member& guest = AddMember();
    // The text ends after the colon, so it cannot be parsed at all, unlike the avatar with an
    // unknown shape. The error is announced before the client starts, because it is raised on the
    // way in.
    Store(guest, R"({"HeadShape":)");
    Testing::ExpectError("The stored avatar cannot be read");
    guest.Manager().StartClient();
    RunUntil([&] { return OwnPlayer(guest) && OwnPlayer(guest)->RawName() == "Ann"; });
    Settle();
    EXPECT_EQ(RigOf(guest, host)->LastAvatar(), Avatar{});
}

TEST(AvatarRig, ADefaultMakesHeadBodyAndHairAndColoursThemOnce) {
    World world;
    const auto skin = Material::Lit(Colors::White), hair = Material::Lit(Colors::White);
    skin->SetName("Skin");
    hair->SetName("Hair");
    auto parts = std::make_shared<AvatarModelContainer>();
    // Builds a template with one range for each material. A box has 6 faces of 2 triangles with 3
    // corners, which makes 36 indices, so one range covers it. With no materials the part has a
    // mesh but no ranges.
    const auto part = [](std::vector<std::shared_ptr<Material>> materials, Vec3 at = {}) {
        auto made = std::make_shared<AvatarPart>();
        made->mesh = Primitives::Box()->Data();
        for (auto& material : materials) made->ranges.push_back({.count = 36, .material = material});
        made->localPosition = at;
        return AvatarPartTemplate(made);
    };
    // The offset of 1 is there to be ignored: the head must end at zero below its anchor. The
    // tie's offset further down must be kept instead.
    parts->HeadShapes().Add(HeadShape::Head_Female_1, part({skin}, {0, 1, 0}));
    parts->BodyShapes().Add(BodyShape::Body_Female_4, part({skin}));
    parts->Hairstyles().Add(Hairstyle::Hair_Female_1, part({hair}));
    // An entry that holds no template, which is a different case from a shape that has no entry.
    // Both are tried at the end of this test.
    parts->Neckwear().Add(Neckwear::None, nullptr);
    parts->Neckwear().Add(Neckwear::Tie, part({}, {0, -0.2f, 0.1f}));

    Node& figure = NewNode("Figure");
    Node &head = figure.AddChild("Head"), &hairAnchor = head.AddChild("Hair"), &outfit = figure.AddChild("Outfit");
    auto& rig = figure.Add<AvatarContainer>({.headTransform = head,
                                             .bodyTransform = figure.AddChild("Body"),
                                             .hairstyleTransform = hairAnchor,
                                             .outfitTransform = outfit,
                                             .hairMaterials = {hair},
                                             .skinMaterials = {skin},
                                             .avatarModelContainer = parts});
    Avatar avatar = AvatarExtensions::DefaultFemaleAvatar;
    rig.SetAvatar(avatar);
    // An assertion that stops the test, since the lines below dereference all three parts.
    ASSERT_TRUE(rig.Head() && rig.Body() && rig.Hairstyle());
    EXPECT_FALSE(rig.Outfit() || rig.Neckwear() || rig.Eyewear());
    EXPECT_TRUE(Is(rig.Head()->Parent(), head));
    EXPECT_EQ(rig.Head()->LocalPosition(), Vec3(0)); // Placed at its anchor, whatever the template says.
    // The body hangs from the outfit's anchor, although the rig was given a body anchor as well.
    EXPECT_TRUE(Is(rig.Body()->Parent(), outfit));
    EXPECT_TRUE(Is(rig.Hairstyle()->Parent(), hairAnchor));
    // Reads the first material, so it suits the head, body and hair but not the tie, which was
    // made without one.
    const auto colourOf = [](const Ref<Node>& part) { return part->Get<GeometryRenderer>()->Materials()[0]->Color(); };
    EXPECT_EQ(colourOf(rig.Body()), avatar.SkinColor);
    EXPECT_EQ(colourOf(rig.Hairstyle()), avatar.HairColor);
    EXPECT_EQ(hair->Color(), avatar.HairColor); // The shared one too, as every rig shows.
    // Skin and hair are treated differently: the body took its colour on a copy, so the shared
    // skin is still white.
    EXPECT_EQ(skin->Color(), Colors::White);

    // Neckwear keeps the place of its template, under the head.
    const Ref<Node> body = rig.Body();
    avatar.Neckwear = Neckwear::Tie;
    rig.SetAvatar(avatar);
    EXPECT_TRUE(Is(rig.Neckwear()->Parent(), head));
    EXPECT_EQ(rig.Neckwear()->LocalPosition(), Vec3(0, -0.2f, 0.1f));
    // The body's shape is the same in both avatars, so its node must be kept and not built anew.
    EXPECT_EQ(rig.Body(), body);

    // A part without an entry, or with no template, stays empty; a colour with nothing to colour is passed over.
    avatar.HeadShape = HeadShape::Head_Male_3;
    avatar.Neckwear = Neckwear::None;
    // Only the colour changes for the body, and it must still reach the part that is already
    // there.
    avatar.SkinColor = Colors::Black;
    rig.SetAvatar(avatar);
    EXPECT_FALSE(rig.Head() || rig.Neckwear());
    EXPECT_EQ(colourOf(rig.Body()), Colors::Black);
}

// A limit counts as passed once it is reached, in either direction: with 30 for yaw, both 30 and
// -30 give true and 29 gives false.
TEST(AvatarBody, FollowsFastOnlyOnceTheHeadHasTurnedAsFarAsALimit) {
    for (const auto& [yaw, fast] : {std::pair{30.f, true}, {29.f, false}, {-30.f, true}})
        EXPECT_EQ(StraysBeyondLimits(Quat(), Euler(0, yaw, 0), 20, 30, 25), fast) << yaw;
    // The three limits belong to x, y and z in that order. A pitch of 20 reaches the first, while
    // a roll of 24 stays under the third, 25.
    EXPECT_TRUE(StraysBeyondLimits(Quat(), Euler(20, 0, 0), 20, 30, 25));
    EXPECT_FALSE(StraysBeyondLimits(Quat(), Euler(0, 0, 24), 20, 30, 25));
    // No wrap-around: 359 and 1 are far apart.
    EXPECT_TRUE(StraysBeyondLimits(Euler(0, 359, 0), Euler(0, 1, 0), 20, 30, 25));
}

TEST(AvatarBody, HidingTakesTheNameTagThatShowingLeavesHidden) {
    World world;
    Node& player = NewNode("Player");
    Node &head = player.AddChild("Head"), &man = player.AddChild("Man"), &woman = player.AddChild("Woman"),
         &tag = player.AddChild("Tag"), &anchor = player.AddChild("Anchor");
    auto& body = player.Add<AvatarBodyBehaviour>({.manBodyTransform = man,
                                                  .womanBodyTransform = woman,
                                                  .transformToFollow = head,
                                                  .nameTag = tag,
                                                  .bodyCargo = {anchor}});
    // True picks the woman's body. The name tag and the cargo are moved under the chosen body, so
    // that they go where it goes.
    body.SetupAvatar(true, "Ann");
    EXPECT_TRUE(woman.IsActiveSelf());
    EXPECT_FALSE(man.IsActiveSelf());
    EXPECT_TRUE(Is(tag.Parent(), woman));
    EXPECT_TRUE(Is(anchor.Parent(), woman));
    EXPECT_TRUE(Is(body.BodyTransform(), woman));

    body.SetAvatarsActive(false);
    // These are the nodes' own flags, so the tag has to be switched off itself and not merely
    // vanish with its parent. That is why showing the body again does not bring it back.
    EXPECT_FALSE(woman.IsActiveSelf() || tag.IsActiveSelf());
    body.SetAvatarsActive(true);
    EXPECT_TRUE(woman.IsActiveSelf());
    EXPECT_FALSE(tag.IsActiveSelf());
}

TEST(AvatarMirror, TurnsTheFigureTheOtherWay) {
    World world;
    Node& figure = NewNode("Figure");
    auto& mirror = figure.Add<AvatarMirrorHandler>({.transformToMirror = NewNode("Eye"), .mirrorTransform = figure});
    // The yaw seen is 180 less the turn: 0 gives 180, and 30 gives 150. The tolerance allows for
    // rounding on the way through a quaternion.
    for (const auto& [turn, seen] : {std::pair{0.f, 180.f}, {30.f, 150.f}}) {
        mirror.MirrorRotation(Euler(0, turn, 0));
        EXPECT_NEAR(figure.EulerAngles().y, seen, 1e-3f) << turn;
    }
}

} // namespace
