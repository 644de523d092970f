/*
 * Builds two scenes that are registered with the world by name: one to choose between hosting and
 * joining, one for the room itself. Both start with AddSurroundings, which makes the same
 * platform, table and interaction components. The offline scene then writes the network settings,
 * which name both scenes, and adds the two choices and a player's rig. The room adds a networked
 * relay for the interaction, the seats and a teleport area.
 */
#include "scenes/network/local_room.h"

#include "engine/net/manager.h"
#include "engine/net/start_position.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "foundation/objects/object_database.h"
#include "scenes/application_node.h"
#include "scenes/environments/environments.h"
#include "scenes/kit/kit.h"
#include "scenes/network/network_node.h"
#include "scenes/playground_scene.h"
#include "scenes/rig/player_rig.h"
#include "vr_input/interaction/grabable_interactive_item.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/network/network_interaction_presenter.h"
#include "vr_input/network/offline_scene_presenter.h"

using namespace Engine;

namespace Scenes {
namespace {

using Item = Views::GrabableInteractiveItem;
using Presenters::InteractionPresenter;

// In metres from the floor and from the table's middle; the top has a radius of 0.5, so a seat is
// 0.8 from its rim.
constexpr float TableHeight = 1.15f, SeatDistance = 1.3f;

Item& AddItem(Node& parent, std::string name, std::uint32_t id, const std::shared_ptr<Mesh>& mesh, Color color) {
    Node& node = parent.AddChild(std::move(name));
    node.Add<MeshRenderer>(mesh, Material::Lit(color));
    node.Add<MeshCollider>({.mesh = mesh, .convex = true});
    return node.Add<Item>({.id = id});
}

std::vector<Ref<Object>> AddTable(Scene& scene) {
    // Pairs of radius and height, from the foot over a thin column to the top. The outline starts
    // and ends at radius 0, which closes the shape below and above.
    const Vec2 profile[] = {{0, 0},        {0.25f, 0},    {0.25f, 0.02f},      {0.04f, 0.06f},      {0.04f, 1.08f},
                            {0.5f, 1.12f}, {0.5f, 1.12f}, {0.5f, TableHeight}, {0.5f, TableHeight}, {0, TableHeight}};
    scene.AddNode("Table").Add<MeshRenderer>(Primitives::Lathe(profile, 64), Material::Lit(Color::Hex(0x566173)));

    // The things hang from a node 0.1 above the top: half the box's side of 0.2, so the box stands
    // on the table with its middle at 1.25.
    Node& things = scene.AddNode("Things").SetPosition({0, TableHeight + 0.1f, 0});
    // The three ids must differ from one another. They are fixed here, so every member that builds
    // the scene gives the same thing the same id.
    Item& box = AddItem(things, "Box", 1, Primitives::RoundedBox(Vec3(0.2f), 0.02f), Color::Hex(0xb5483f));
    Item& ball = AddItem(things, "Ball", 2, Primitives::Sphere(0.1f), Color::Hex(0x3f6fb5));
    Item& cone = AddItem(things, "Cone", 3, Primitives::Cone(0.1f, 0.2f), Color::Hex(0xe6dcc3));
    box.GetNode().SetLocalPosition({-0.3f, 0, 0});
    cone.GetNode().SetLocalPosition({0.3f, 0, 0});
    return {box, ball, cone};
}

/// What both scenes have.
Networking::NetworkInteractionPresenter::Setup AddSurroundings(Scene& scene) {
    EnsureApplicationNode();
    BuildStarPlatform(scene.AddNode("Platform"));
    Service<Graphics>().SetSkybox(StarSky());

    Node& interaction = scene.AddNode("Interaction");
    auto& database = interaction.Add<ObjectDatabase>({.objects = AddTable(scene)});
    auto& presenter = interaction.Add<InteractionPresenter>(
        {.movedObjectsContainer = scene.AddNode("Moved"), .objectDatabase = database});
    // The network presenter gets the very presenter and database that were built here, so local
    // and networked handling work on the same objects.
    return {.interactionPresenter = presenter, .objectDatabase = database};
}

// The table stands at the origin and every seat faces it: 0 degrees gives a place 1.3 behind the
// middle looking forward, 180 the one opposite, looking back.
Pose SeatAt(float degrees) {
    const Quat facing = Euler(0, degrees, 0);
    return {facing * Direction::Back * SeatDistance, facing};
}

/// A shape to point at, under a sign that says what it does.
Item& AddChoice(Scene& scene, std::string name, const char* caption, float side, Color color) {
    // The side is -1 or 1 and mirrors the stand: 0.62 to the left or right, turned by 18 degrees
    // the same way.
    Node& stand = scene.AddNode(name + " stand").SetPose({{side * 0.62f, 1.52f, 0.5f}, Euler(0, side * 18, 0)});
    Node& sign = Kit::Panel(stand.AddChild("Sign").SetLocalPosition({0, 0.27f, 0}).SetLocalScale(1.6f), "Panel",
                            {.size = {560, 0}});
    Kit::Title(sign, "Title", caption, Align::Center);
    Kit::Note(sign, "Hint", "localroomhint", Align::Center);

    Item& item = AddItem(stand, std::move(name), 0, Primitives::Sphere(0.09f), color);
    // Both choices carry the id 0 and are not in the object database, so they are kept out of
    // synchronisation.
    item.SetSynced(false);
    return item;
}

void BuildOfflineScene(Scene& scene) {
    // A reference to the manager's own settings, so the lines below change them in place. This
    // scene sets them each time it is built, before a choice can be made.
    Net::Settings& settings = EnsureNetworkManager().GetSettings();
    settings.roomScene = LocalRoomSceneName;
    settings.offlineScene = OfflineSceneName;
    settings.playerTemplate = NetworkPlayerTemplate;

    AddSurroundings(scene);
    scene.AddNode("Offline").Add<OfflineScenePresenter>({
        .server = AddChoice(scene, "Host", "localroomhost", -1, Color::Hex(0xd9a441)),
        .client = AddChoice(scene, "Join", "localroomjoin", 1, Theme::Accent),
    });
    // The same pose as the room's first seat.
    AddPlayerRig(scene, {.pose = SeatAt(0), .addPlayerHandler = AddPlaygroundPlayer});
}

void BuildLocalRoomScene(Scene& scene) {
    const auto interaction = AddSurroundings(scene);
    // The relay needs a network identity, added here before the presenter, with a fixed name that
    // is the same on every member.
    Node& relay = scene.AddNode("Interaction relay");
    relay.Add<Net::Identity>("Interaction relay");
    relay.Add<Networking::NetworkInteractionPresenter>(interaction);

    // Listed in opposite pairs, the straight ones before the diagonals: members seated in this
    // order face each other in twos, where rising angles would put them side by side.
    for (const float degrees : {0.f, 180.f, 90.f, 270.f, 45.f, 225.f, 135.f, 315.f})
        scene.AddNode("Seat").SetPose(SeatAt(degrees)).Add<Net::StartPosition>();
    // No rig is built here, unlike in the offline scene; only the handler for added players is
    // set.
    ConfigureInput({.addPlayerHandler = AddPlaygroundPlayer});
    AddTeleportArea(scene);
}

} // namespace

void RegisterLocalRoomScenes(World& world) {
    // The names must be the constants that BuildOfflineScene writes into the network settings,
    // since the scenes are found by them.
    world.RegisterScene(OfflineSceneName, BuildOfflineScene);
    world.RegisterScene(LocalRoomSceneName, BuildLocalRoomScene);
}

} // namespace Scenes
