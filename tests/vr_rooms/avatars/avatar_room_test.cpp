/*
 * Follows an avatar from a member's stored preferences to the figure that other members see, then
 * tests the figure's pieces on their own. The room tests store an avatar or a name in the guest's
 * world, start its client, wait for a visible result and compare the host's view with the guest's.
 * The rig tests drive AvatarContainer directly with templates built in the test. The remaining
 * ones step a world in frames of 20 ms, or call a behaviour directly, to see how bodies follow a
 * head, hide and mirror. In the room tests the preferences must be written before StartClient.
 */
#include "engine/net/identity.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "support/room_test.h"
#include "vr_rooms/avatars/avatar_body_behaviour.h"
#include "vr_rooms/avatars/avatar_container.h"
#include "vr_rooms/connection/osmira_network_player_handler.h"

using namespace Engine;
using namespace Avatars;

namespace {

using Networking::OsmiraNetworkPlayerHandler;

// Compares addresses, so another node of the same name does not pass, and an empty reference gives
// false instead of being dereferenced.
bool Is(const Ref<Node>& node, const Node& expected) {
    return node && &*node == &expected;
}

/// A head of one material, the skin's, for every head; and nothing else.
std::shared_ptr<AvatarModelContainer> Heads(const std::shared_ptr<Material>& skin) {
    auto parts = std::make_shared<AvatarModelContainer>();
    for (const auto& [head, name] : MembersOf<HeadShape>()) {
        // None stands for no head, so it gets no entry; every other member of the enum does.
        if (head == HeadShape::None) continue;
        auto part = std::make_shared<AvatarPart>();
        part->mesh = Primitives::Sphere(0.1f)->Data();
        // One range from the first index to the last, so the whole sphere takes the skin.
        part->ranges = {{.count = std::uint32_t(part->mesh.indices.size()), .material = skin}};
        parts->HeadShapes().Add(head, part);
    }
    return parts;
}

// A room whose players carry a rig with a head anchor and nothing else, so a head is the one part
// that can appear. Its helpers find the same player in different members' worlds.
class AvatarRoom : public Testing::RoomTest {
protected:
    void Furnish() override {
        auto& manager = NewNode("Network").Add<Net::Manager>(Net::Settings{.playerTemplate = "Player"});
        const auto skin = Material::Lit(Colors::White);
        skin->SetName("Skin");
        // The captures hold shared pointers by value, which keeps the heads and the skin alive
        // after Furnish returns. Players made by this template share them. The skin handed to the
        // rig is the very material in the parts' ranges, not an equal one.
        manager.RegisterTemplate("Player", [parts = Heads(skin), skin](Node& player) {
            Node& head = player.AddChild("Head");
            auto& rig = player.Add<AvatarContainer>(
                {.headTransform = head, .skinMaterials = {skin}, .avatarModelContainer = parts});
            // The handler takes a reference to the rig, so the rig has to be added first.
            player.Add<OsmiraNetworkPlayerHandler>({.avatarContainer = rig});
        });
    }

    // Writes to the preferences of the member's own world, so host and guest do not share them.
    // The name is fixed, which gives the tests a known value to wait for.
    static void Store(const Member& member, const std::string& avatar) {
        member.world->GetPreferences().SetString("Avatar", avatar);
        member.world->GetPreferences().SetString("playerName", "Ann");
    }
    /// The rig of `whose` player, as `member` has it; empty until both have it.
    static Ref<AvatarContainer> RigOf(const Member& whose, const Member& member) {
        // The player is found in the world of `whose`, where it is the local one, and its network
        // id then leads to its counterpart at `member`.
        const auto own = OwnPlayer(whose);
        if (!own) return {};
        const Net::ObjectId id = own->NetworkId();
        // FindObject is given an id and no world, so the world to search is made current first. It
        // stays current after the call.
        member.world->MakeCurrent();
        const auto node = Net::FindObject(id);
        return node ? node->Get<AvatarContainer>() : Ref<AvatarContainer>();
    }
    // Goes through the handlers of every player in the member's world and picks the local one;
    // empty until that player has been spawned.
    static Ref<OsmiraNetworkPlayerHandler> OwnPlayer(const Member& member) {
        for (const auto& player : member.All<OsmiraNetworkPlayerHandler>())
            if (player->IsLocalPlayer()) return player;
        return {};
    }
};

// The guest stores an avatar and a name, and the host must end up with the matching head, coloured
// on a copy of the skin material. The guest's own rig must stay without a head.
TEST_F(AvatarRoom, OthersSeeTheStoredAvatarAndNameAndTheOwnerDrawsNone) {
    Member& host = Host();
    Member& guest = AddMember();
    Store(guest, AvatarExtensions::ToJson(AvatarExtensions::DefaultMaleAvatar));
    guest.Manager().StartClient();
    // The rig can arrive before its head, so both are awaited, and the first test keeps the second
    // from dereferencing an empty reference.
    RunUntil([&] { return RigOf(guest, host) && RigOf(guest, host)->Head(); });
    Settle();

    EXPECT_EQ(OwnPlayer(guest)->RawName(), "Ann");
    AvatarContainer& seen = *RigOf(guest, host);
    EXPECT_EQ(seen.LastAvatar(), AvatarExtensions::DefaultMaleAvatar);
    EXPECT_EQ(seen.Head()->Name(), "Head_Male_1");
    // The colour belongs to the instance's copy of the material, which the name shows; at() throws
    // if the head has no material at all.
    const auto copy = AvatarPart::InstanceMaterials(*seen.Head()).at(0);
    EXPECT_EQ(copy->Name(), "Skin (Instance)");
    EXPECT_EQ(copy->Color(), AvatarExtensions::DefaultMaleAvatar.SkinColor);
    // Its own figure is the owner's to see by other means.
    EXPECT_FALSE(RigOf(guest, guest)->Head());
}

// HeadShape 99 is well-formed JSON and reads without error, so it is the check of its value that
// must stop it. The avatar is dropped whole: the valid skin colour does not get through either,
// and the host's rig still holds an empty Avatar.
TEST_F(AvatarRoom, TheServerDropsAnAvatarThatNamesNoPart) {
    Member& host = Host();
    Member& guest = AddMember();
    Store(guest, R"({"HeadShape":99,"SkinColor":{"r":1,"g":1,"b":1,"a":1}})");
    guest.Manager().StartClient();
    // A dropped avatar leaves nothing to wait for, so the name serves as the sign that the guest's
    // data has arrived.
    RunUntil([&] { return OwnPlayer(guest) && OwnPlayer(guest)->RawName() == "Ann"; });
    Settle();
    EXPECT_EQ(RigOf(guest, host)->LastAvatar(), Avatar{});
    EXPECT_FALSE(RigOf(guest, host)->Head());
}

TEST_F(AvatarRoom, AStoredAvatarThatCannotBeReadStillLetsTheNameThrough) {
    Member& host = Host();
    Member& guest = AddMember();
    Store(guest, R"({"HeadShape":)");
    // Announced before the client starts, since the stored text is read in the course of joining.
    Testing::ExpectError("The stored avatar cannot be read");
    guest.Manager().StartClient();
    RunUntil([&] { return OwnPlayer(guest) && OwnPlayer(guest)->RawName() == "Ann"; });
    Settle();
    EXPECT_EQ(RigOf(guest, host)->LastAvatar(), Avatar{});
}

// The name takes 1 + 40 * 2 = 81 bytes and the part kept 1 + 31 * 2 = 63. A 64th byte would be
// half of the 32nd two-byte letter, so that letter is left out whole.
TEST_F(AvatarRoom, ALongNameIsCutAtTheStartOfACharacter) {
    Host();
    Member& guest = AddMember();
    // Two bytes a letter after the first, so that the 64th byte is the second of a letter.
    std::string name = "a", kept = "a";
    for (int i = 0; i < 40; ++i) name += "\u017d";
    for (int i = 0; i < 31; ++i) kept += "\u017d";
    guest.world->GetPreferences().SetString("playerName", name);
    guest.Manager().StartClient();
    // Waits for the first letter only. A name cut at the wrong place then fails in the comparison
    // below, where both texts are shown, and not as a wait that never ends.
    RunUntil([&] { return OwnPlayer(guest) && OwnPlayer(guest)->RawName().value_or("").starts_with('a'); });
    Settle();
    EXPECT_EQ(OwnPlayer(guest)->RawName(), kept);
}

// Builds a rig from templates for a few parts and changes its avatar twice, to see which anchor
// each part hangs from, which materials take the colours, and what remains when a choice has no
// template.
TEST(AvatarRig, ADefaultMakesHeadBodyAndHairAndColoursThemOnce) {
    World world;
    const auto skin = Material::Lit(Colors::White), hair = Material::Lit(Colors::White);
    skin->SetName("Skin");
    hair->SetName("Hair");
    auto parts = std::make_shared<AvatarModelContainer>();
    // A box has 6 sides of 2 triangles, hence 36 indices, and each material given covers all of
    // them. With no materials the part has no ranges and so nothing to colour, as the tie below.
    const auto part = [](std::vector<std::shared_ptr<Material>> materials, Vec3 at = {}) {
        auto made = std::make_shared<AvatarPart>();
        made->mesh = Primitives::Box()->Data();
        for (auto& material : materials) made->ranges.push_back({.count = 36, .material = material});
        made->localPosition = at;
        return AvatarPartTemplate(made);
    };
    // The offset is there to be ignored: a head sits exactly at its anchor.
    parts->HeadShapes().Add(HeadShape::Head_Female_1, part({skin}, {0, 1, 0}));
    parts->BodyShapes().Add(BodyShape::Body_Female_4, part({skin}));
    parts->Hairstyles().Add(Hairstyle::Hair_Female_1, part({hair}));
    // An entry that holds no template, as opposed to a missing entry; both must leave the slot
    // empty.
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
    // The lines below dereference these three parts, so the test stops here if one is missing.
    ASSERT_TRUE(rig.Head() && rig.Body() && rig.Hairstyle());
    EXPECT_FALSE(rig.Outfit() || rig.Neckwear() || rig.Eyewear());
    EXPECT_TRUE(Is(rig.Head()->Parent(), head));
    EXPECT_EQ(rig.Head()->LocalPosition(), Vec3(0)); // Placed at its anchor, whatever the template says.
    // The body hangs from the outfit's node, although a body node is given as well.
    EXPECT_TRUE(Is(rig.Body()->Parent(), outfit));
    EXPECT_TRUE(Is(rig.Hairstyle()->Parent(), hairAnchor));
    const auto colourOf = [](const Ref<Node>& part) { return AvatarPart::InstanceMaterials(*part).at(0)->Color(); };
    EXPECT_EQ(colourOf(rig.Body()), avatar.SkinColor);
    EXPECT_EQ(colourOf(rig.Hairstyle()), avatar.HairColor);
    EXPECT_EQ(hair->Color(), avatar.HairColor); // The shared one too, as every rig shows.
    // Unlike the hair, the shared skin keeps its white; the skin colour reaches the instances
    // alone.
    EXPECT_EQ(skin->Color(), Colors::White);

    // Neckwear keeps the place of its template, under the head.
    const Ref<Node> body = rig.Body();
    avatar.Neckwear = Neckwear::Tie;
    rig.SetAvatar(avatar);
    EXPECT_TRUE(Is(rig.Neckwear()->Parent(), head));
    EXPECT_EQ(rig.Neckwear()->LocalPosition(), Vec3(0, -0.2f, 0.1f));
    // A change of neckwear must not rebuild the body: it is still the same node, so references to
    // it stay valid.
    EXPECT_EQ(rig.Body(), body);

    // A part without an entry, or with no template, stays empty; a colour with nothing to colour is passed over.
    avatar.HeadShape = HeadShape::Head_Male_3;
    avatar.Neckwear = Neckwear::None;
    avatar.SkinColor = Colors::Black;
    rig.SetAvatar(avatar);
    EXPECT_FALSE(rig.Head() || rig.Neckwear());
    // The body shape has not changed, and the new skin colour must still reach it although there
    // is no longer a head to colour.
    EXPECT_EQ(colourOf(rig.Body()), Colors::Black);
}

// Ten figures with the same head in ten colours must be drawn in one call. The coarser levels of
// their meshes must keep each corner on an open edge, which is found by counting how many
// triangles share an edge.
TEST(AvatarRig, AClassOfFiguresTakesOneCallAndTheirCoarserLevelsKeepEveryOpenEdge) {
    World world;
    const auto skin = Material::Lit(Colors::White), eyes = Material::Lit(Colors::Black);
    skin->SetName("Skin");
    // A fine head, cut open at the neck, in two materials.
    auto part = std::make_shared<AvatarPart>();
    const MeshData sphere = Primitives::Sphere(0.1f, 96)->Data();
    // All vertices are kept and only triangles dropped, so the old indices stay valid. A triangle
    // stays if its first corner lies above -0.06, which opens the sphere of radius 0.1 near its
    // bottom.
    part->mesh = sphere;
    part->mesh.indices.clear();
    for (std::size_t i = 0; i < sphere.indices.size(); i += 3)
        if (sphere.positions[sphere.indices[i]].y > -0.06f)
            part->mesh.indices.insert(part->mesh.indices.end(), &sphere.indices[i], &sphere.indices[i] + 3);
    // Dividing by 6 before multiplying by 3 ends the first range on a whole triangle. For 27
    // indices, or 9 triangles, it gives 12, and the second range takes the other 15.
    const auto half = std::uint32_t(part->mesh.indices.size() / 6 * 3);
    part->ranges = {{.count = half, .material = skin},
                    {.first = half, .count = std::uint32_t(part->mesh.indices.size()) - half, .material = eyes}};
    auto parts = std::make_shared<AvatarModelContainer>();
    parts->HeadShapes().Add(HeadShape::Head_Male_1, part);

    NewNode("Camera").Add<Camera>({.fieldOfView = 90});
    std::vector<AvatarContainer*> rigs;
    // The figures stand at x from -4.5 to 4.5 and at a depth of 6, where a view of 90 degrees
    // reaches 6 to either side, so the square picture holds them all.
    for (int i = 0; i < 10; ++i) {
        Node& figure = NewNode("Figure").SetPosition({float(i) - 4.5f, 0, 6});
        auto& rig = figure.Add<AvatarContainer>(
            {.headTransform = figure.AddChild("Head"), .skinMaterials = {skin}, .avatarModelContainer = parts});
        rig.SetAvatar({.HeadShape = HeadShape::Head_Male_1, .SkinColor = Color(0.1f * float(i), 0.5f, 0.5f, 1)});
        rigs.push_back(&rig);
    }
    const auto pieces = rigs[0]->Head()->GetAllInChildren<MeshRenderer>();
    ASSERT_EQ(pieces.size(), 2u);
    // The levels come from a worker, and no frame waits for them.
    EXPECT_TRUE(pieces[0]->GetMesh()->Data().lods.empty());
    for (int frame = 0; frame < 3; ++frame) world.Step(std::chrono::milliseconds(20));
    Service<Graphics>().Capture(*Camera::Main(), {64, 64});
    // Ten figures of two pieces are 20 pieces in a single draw.
    EXPECT_EQ(Service<Graphics>().Statistics().draws, 1u) << "Each figure's pieces, whatever their colours";
    EXPECT_EQ(AvatarPart::InstanceMaterials(*rigs[9]->Head()).at(0)->Color(), Color(0.1f * 9.f, 0.5f, 0.5f, 1));
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        EXPECT_EQ(pieces[p]->GetMesh(), rigs[9]->Head()->GetAllInChildren<MeshRenderer>()[p]->GetMesh());
        const MeshData& piece = pieces[p]->GetMesh()->Data();
        ASSERT_FALSE(piece.lods.empty());
        // Where the piece is cut open, or meets the other, no level may move a corner, or a gap would open. A seam
        // that merely repeats a vertex, as a sphere's does, is no opening.
        std::map<std::tuple<float, float, float>, std::uint32_t> welded;
        // Numbers the distinct positions in order of appearance: the first gets 0, the next new
        // one 1, and a repeat of the first gets 0 again. Vertices that share a place thus count as
        // one corner.
        const auto at = [&](std::uint32_t index) {
            const Vec3 p = piece.positions[index];
            return welded.try_emplace({p.x, p.y, p.z}, std::uint32_t(welded.size())).first->second;
        };
        // Counts the triangles at each edge. minmax puts the smaller number first, so 3 to 5 in
        // one triangle and 5 to 3 in its neighbour add up to 2 under one key. The remainder by 3
        // joins the last corner to the first.
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
        for (std::size_t i = 0; i < piece.indices.size(); i += 3)
            for (std::size_t k = 0; k < 3; ++k)
                ++edges[std::minmax(at(piece.indices[i + k]), at(piece.indices[i + (k + 1) % 3]))];
        // An edge with a single triangle is a border, and both its ends must survive in every
        // level.
        std::set<std::uint32_t> open;
        for (const auto& [edge, count] : edges)
            if (count == 1) open.insert({edge.first, edge.second});
        ASSERT_GE(open.size(), 96u) << "A ring at least";
        for (const MeshLod& lod : piece.lods) {
            EXPECT_LT(lod.indices.size(), piece.indices.size() / 2);
            // Holds position numbers, not vertex indices, so a level may use any vertex at the
            // same place. The sets are sorted, as std::ranges::includes requires.
            std::set<std::uint32_t> kept;
            for (const std::uint32_t index : lod.indices) kept.insert(at(index));
            EXPECT_TRUE(std::ranges::includes(kept, open)) << "Piece " << p << ", level of " << lod.error;
        }
    }
}

// The limits are 20 for pitch, 30 for yaw and 25 for roll. Reaching one is enough, and the sign
// does not matter: 30 and -30 stray, 29 does not. The angles are subtracted plainly, so 359 and 1
// differ by 358 and not by 2.
TEST(AvatarBody, FollowsFastOnlyOnceTheHeadHasTurnedAsFarAsALimit) {
    for (const auto& [yaw, fast] : {std::pair{30.f, true}, {29.f, false}, {-30.f, true}})
        EXPECT_EQ(StraysBeyondLimits(Quat(), Euler(0, yaw, 0), 20, 30, 25), fast) << yaw;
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
    // True picks the woman's body; the tag and the cargo move under whichever body is shown.
    body.SetupAvatar(true, "Ann");
    EXPECT_TRUE(woman.IsActiveSelf());
    EXPECT_FALSE(man.IsActiveSelf());
    EXPECT_TRUE(Is(tag.Parent(), woman));
    EXPECT_TRUE(Is(anchor.Parent(), woman));
    EXPECT_TRUE(Is(body.BodyTransform(), woman));

    body.SetAvatarsActive(false);
    EXPECT_FALSE(woman.IsActiveSelf() || tag.IsActiveSelf());
    body.SetAvatarsActive(true);
    EXPECT_TRUE(woman.IsActiveSelf());
    EXPECT_FALSE(tag.IsActiveSelf());
}

// Closing on the head by a share of the way each frame, a body would move by its rounding in every frame for good, and
// all that it carries with it.
TEST(AvatarBody, RestsOnceItHasCaughtUpWithAStillHeadAndFollowsItWhenItMovesOn) {
    World world;
    Node& player = NewNode("Player");
    Node &head = player.AddChild("Head"), &man = player.AddChild("Man"), &woman = player.AddChild("Woman");
    player.Add<AvatarBodyBehaviour>(
        {.manBodyTransform = man, .womanBodyTransform = woman, .transformToFollow = head, .speed = 10});
    const auto step = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) world.Step(std::chrono::milliseconds(20));
    };
    // Lets the first frame pass before the head moves, so that the body has a way to catch up.
    step(1);
    head.SetPose({{1.3f, 1.6f, 2.7f}, Euler(0, 17, 0)});
    step(1000);
    const Pose rest = man.GetPose();
    EXPECT_LT(glm::distance(rest.position, head.Position()), 0.001f);
    EXPECT_LT(Angle(rest.rotation, head.Rotation()), 0.05f);
    step(50);
    // Compared exactly, not within a tolerance, since even a change in the last bit would mean
    // that the body still moves.
    EXPECT_EQ(man.GetPose(), rest);

    head.SetPose({{1.5f, 1.6f, 2.7f}, Euler(0, 10, 0)});
    step(1);
    EXPECT_GT(glm::distance(man.Position(), rest.position), 0.001f);
    EXPECT_GT(Angle(man.Rotation(), rest.rotation), 0.01f);
}

// Both kinds of a figure of one body: it starts where the head is, follows at a tenth of its rate while the head stays
// within the limits, and at the full rate once it has turned as far as one, until the head turns again.
TEST(AvatarSingleBody, StartsAtTheHeadAndFollowsItSlowlyWithinTheLimitsAndFastBeyond) {
    for (const bool custom : {false, true}) {
        World world;
        Node &head = NewNode("Head").SetPose({{0, 1.6f, 0}, Euler(0, 10, 0)}), &body = NewNode("Body");
        const SingleBodyFollower::Setup setup{.transformToFollow = head, .bodyTransform = body, .speed = 5};
        // The two behaviours are different types, so one branch is cast to their common base to
        // give the conditional a single type.
        const SingleBodyFollower& follower =
            custom ? static_cast<SingleBodyFollower&>(body.Add<CustomAvatarBodyBehaviour>(setup))
                   : body.Add<LegacyAvatarBodyBehaviour>(setup);
        const auto step = [&] {
            world.Step(std::chrono::milliseconds(20));
            return body.EulerAngles().y;
        };
        EXPECT_NEAR(step(), 10, 1e-3f) << custom;
        EXPECT_NEAR(glm::distance(body.Position(), head.Position()), 0, 1e-5f);

        head.SetRotation(Euler(0, 35, 0));
        // The full share of a frame is 5 * 0.02 s = 0.1 of the way, and a tenth of it 0.01: from
        // 10 towards 35 the body turns by 0.25.
        EXPECT_NEAR(step(), 10 + 25 * 0.01f, 0.01f) << "slowly, 25 degrees from the head";
        EXPECT_FALSE(follower.IsAnimating());
        head.SetRotation(Euler(0, 50, 0));
        const float fast = step();
        EXPECT_TRUE(follower.IsAnimating());
        EXPECT_NEAR(fast, 10.25f + (50 - 10.25f) * 0.1f, 0.1f) << "fast, once 30 degrees away";
        // Each fast frame leaves 0.9 of the distance, so 60 of them shrink about 35.8 degrees to
        // 0.06. At the slow rate more than half would remain.
        for (int frame = 0; frame < 60; ++frame) step();
        EXPECT_TRUE(follower.IsAnimating()) << "while the head keeps still";
        EXPECT_NEAR(body.EulerAngles().y, 50, 0.1f);
    }
}

// The figure's yaw is 180 less the turn given: 0 gives 180 and 30 gives 150.
TEST(AvatarMirror, TurnsTheFigureTheOtherWay) {
    World world;
    Node& figure = NewNode("Figure");
    auto& mirror = figure.Add<AvatarMirrorHandler>({.transformToMirror = NewNode("Eye"), .mirrorTransform = figure});
    for (const auto& [turn, seen] : {std::pair{0.f, 180.f}, {30.f, 150.f}}) {
        mirror.MirrorRotation(Euler(0, turn, 0));
        EXPECT_NEAR(figure.EulerAngles().y, seen, 1e-3f) << turn;
    }
}

} // namespace
