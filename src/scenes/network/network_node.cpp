#include "scenes/network/network_node.h"

#include "engine/net/manager.h"
#include "engine/net/pose_sync.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/render/geometry_renderer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "foundation/services/network_time.h"
#include "foundation/services/school_services.h"
#include "mobile/networking/mobile_network_player_handler.h"
#include "mobile/networking/mobile_room_players.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "rooms/matchmaking/match_service_matchmaker.h"
#include "rooms/matchmaking/vr_network_discovery.h"
#include "rooms/sync/room_voice_handler.h"
#include "scenes/avatars/avatar_parts.h"
#include "scenes/kit/kit.h"
#include "scenes/main_scene.h"
#include "scenes/theme.h"
#include "vr_input/controllers/controller_container.h"
#include "vr_input/network/network_controller.h"
#include "vr_input/network/network_player_handler.h"
#include "vr_input/network/network_presenter.h"
#include "vr_input/network/network_presenter_partial.h"
#include "vr_input/network/vr_network_manager.h"
#include "vr_input/player/player_handler.h"
#include "vr_rooms/avatars/avatar_body_behaviour.h"
#include "vr_rooms/connection/headset_room_players.h"
#include "vr_rooms/connection/network_observer.h"
#include "vr_rooms/connection/osmira_network_player_handler.h"
#include "vr_rooms/connection/server_pause_handler.h"
#include "vr_rooms/sync/network_pointer.h"
#include "vr_shell/components/avatar_visibility_handler.h"

using namespace Engine;

namespace Scenes {
namespace {

std::uint16_t PreferredPort(const char* key, std::uint16_t fallback) {
    if (const int port = Prefs().GetInt(key, fallback); std::in_range<std::uint16_t>(port)) return std::uint16_t(port);
    Log::Error("The preference {} must lie between 0 and 65535, so {} is used", key, fallback);
    return fallback;
}

Net::Settings PreferredSettings() {
    Net::Settings settings;
    settings.address = Prefs().GetString("NetworkAddress", settings.address);
    settings.listenAddress = Prefs().GetString("NetworkListenAddress", settings.listenAddress);
    if (const int port = Prefs().GetInt("NetworkPort", settings.port); std::in_range<std::uint16_t>(port))
        settings.port = std::uint16_t(port);
    else
        Log::Error("The preference NetworkPort must lie between 0 and 65535, so {} is used", settings.port);
    // Every member of a room has a player soon after it has loaded the room's scene; one that keeps a place without
    // one, unseen, is let go.
    settings.playerTimeout = Seconds(10);
    settings.readyTimeout = Seconds(60);
    return settings;
}

/// A head in a headset, which shows where a member is looking.
Node& BuildHead(Node& head) {
    Node& avatar = head.AddChild("Avatar");
    avatar.AddChild("Skull")
        .SetLocalPosition({0, 0, -0.05f})
        .SetLocalScale({0.16f, 0.22f, 0.2f})
        .Add<MeshRenderer>(Primitives::Sphere(), Material::Lit(Color::Hex(0xd9dee6)));
    avatar.AddChild("Visor")
        .SetLocalPosition({0, 0.01f, 0.03f})
        .Add<MeshRenderer>(Primitives::RoundedBox({0.17f, 0.075f, 0.09f}, 0.03f), Material::Lit(Theme::Accent));
    return avatar;
}

/// What shows a member to the others, beside the rig: a body that moves by itself, if there is one.
struct Figure {
    Ref<Node> body, head;
};
using FigureBuilder = std::function<Figure(Node& player, Node& head)>;

Figure BuildStandIn(Node& /*player*/, Node& head) {
    return {.head = BuildHead(head)};
}

/// The member's chosen avatar: its head where the member's head is, and its body, which follows that at a pace of its
/// own, with the name tag over it.
Figure BuildAvatar(Node& player, Node& head, Networking::OsmiraNetworkPlayerHandler& handler) {
    Node& figure = player.AddChild("Avatar");
    Node& heads = head.AddChild("Avatar head");
    Node &manHead = heads.AddChild("Man head"), &womanHead = heads.AddChild("Woman head");
    Node &manBody = figure.AddChild("Man body"), &womanBody = figure.AddChild("Woman body");
    const AvatarAnchors anchors = AddAvatarAnchors(manHead, manBody);
    auto& rig = AddAvatarRig(figure, anchors);

    // Over the head, with a face for those before the member and one for those behind.
    Node& tag = manBody.AddChild("Name tag").SetLocalPosition({0, 0.24f, 0});
    Ref<Ui::Text> name;
    for (const float yaw : {180.f, 0.f}) {
        // Apart by a hair, so that each covers the other's back.
        Node& side = tag.AddChild("Side").SetLocalPosition({0, 0, yaw > 0 ? 0.003f : -0.003f});
        Node& plate = Kit::Panel(side.SetLocalEulerAngles({0, yaw, 0}), "Plate",
                                 {.size = {300, 0}, .metresPerUnit = 0.0012f, .padding = 8});
        // Only the side that faces a viewer is drawn: a class's tags would otherwise cost two calls each.
        if (const auto drawn = plate.Get<GeometryRenderer>()) drawn->SetOneSided(true);
        Ui::Text& text =
            Kit::Caption(plate, "Name", Kit::Literal(""), {.fontSize = 40, .align = Align::Center, .rich = false});
        // The back repeats the front.
        if (name)
            Watch(text, [front = name] {
                return front ? front->GetText() : std::string();
            }).Subscribe([&text](const std::string& shown) {
                  text.SetText(shown);
              }).AddTo(text.Disposable());
        else
            name = text;
    }

    auto& body = figure.Add<Avatars::AvatarBodyBehaviour>({
        .manHead = manHead,
        .womanHead = womanHead,
        .manBodyTransform = manBody,
        .womanBodyTransform = womanBody,
        .transformToFollow = head,
        // The handler writes the member's own name on it, which for the teacher is not the name that others call.
        .nameTag = tag,
        .headCargo = {anchors.head},
        .bodyCargo = {anchors.body},
        // The rate of a tenth would take the body a hundred seconds to catch up.
        .speed = 10,
    });
    handler.SetFigure({.avatar = body, .avatarContainer = rig, .nameTag = name});
    return {.body = figure, .head = heads};
}

/// What others see of a laser pointer, from a hand's controller or a player's head, hidden until its owner turns it on.
void AddPointerStandIn(Node& networked, Node& origin) {
    Node& ray = origin.AddChild("Ray").SetActive(false);
    Node& cursor = ray.AddChild("Cursor").SetLocalScale(Vec3(0.012f));
    cursor.Add<MeshRenderer>(Primitives::Sphere(0.5f, 12), Material::Unlit(Theme::Laser));
    auto laser = Material::Create("Line");
    laser->SetColor(Theme::Laser);
    auto& line = ray.Add<LineRenderer>({.material = std::move(laser),
                                        .startColor = Colors::White.WithAlpha(0.6f),
                                        .endColor = Colors::White.WithAlpha(0.3f)});
    networked.Add<VR::Networking::NetworkPointer>({
        .raycastOriginNetworkTransformChild = networked.Add<Net::PoseSync>({.target = ray}),
        .cursorNetworkTransformChild = networked.Add<Net::PoseSync>({.target = cursor}),
        .lineRenderer = line,
    });
}

// In both templates, the nodes that are synchronised stand in for those of the real rig or hand, which replace them on
// the owner.

/// Without a member, nobody's avatar is hidden.
void BuildNetworkPlayer(Node& player, const Ref<IRoomMember>& member = {},
                        const FigureBuilder& buildFigure = BuildStandIn) {
    Node& rig = player.AddChild("Rig");
    Node& head = rig.AddChild("Head").SetLocalPosition({0, 1.6f, 0});
    const Figure avatar = buildFigure(player, head);
    Node& carrier = head.AddChild("Carrier");

    auto& rigPose = player.Add<Net::PoseSync>({.target = rig});
    auto& headPose = player.Add<Net::PoseSync>({.target = head});
    auto& handler = player.Add<Presenters::NetworkPlayerHandler>({
        .playerNetworkTransform = rigPose,
        .cameraNetworkTransform = headPose,
        .carrierNetworkTransform = player.Add<Net::PoseSync>({.target = carrier}),
        .controllerContainer = player.Add<ControllerContainer>({.tool = carrier, .touchObject = carrier}),
    });
    player.Add<Presenters::NetworkPresenter>({
        .player = handler,
        .networkControllerTemplate = NetworkHandTemplate,
        .networkPresenterPartial = player.Add<Presenters::OsmiraNetworkPresenter>(),
    });
    // The whole rig, since a remote member's hands hang from it too: a hidden student is hidden entirely, with the body
    // that follows the rig's head.
    player.Add<AvatarVisibilityHandler>({.avatar = rig,
                                         .avatarBody = avatar.body,
                                         .member = member,
                                         .poseSynchronisers = {rigPose, headPose},
                                         .head = head,
                                         .headFigure = avatar.head});
    // A desk's pointer, whose ray runs from the eye through the mouse.
    AddPointerStandIn(player, head);
}

void BuildRoomPlayer(Node& player) {
    // The teacher's place; a student's is its start position's.
    player.SetPose(MainSceneStart);
    // Before the rest, so that its place among the components is the same on every member.
    auto& member = player.Add<Networking::OsmiraNetworkPlayerHandler>();
    BuildNetworkPlayer(player, member,
                       [&member](Node& player, Node& head) { return BuildAvatar(player, head, member); });
    player.Add<Networking::ServerPauseHandler>();
    player.Add<VoiceChat::RoomVoiceHandler>({
        .member = member,
        .camera = [network = player.Get<Presenters::NetworkPlayerHandler>()]() -> Ref<Node> {
            if (!network || !network->PlayerHandler() || !network->PlayerHandler()->PlayerCamera()) return {};
            return network->PlayerHandler()->PlayerCamera()->GetNode();
        },
    });
}

void BuildNetworkHand(Node& hand) {
    Node& controller = hand.AddChild("Controller");
    Node& model = controller.AddChild("Model");
    Node& touchOrigin = controller.AddChild("Touch origin");
    hand.Add<NetworkController>({
        .model = model,
        .controllerContainer = hand.Add<ControllerContainer>({.model = model,
                                                              .controller = controller,
                                                              .tool = controller.AddChild("Tool"),
                                                              .touchOrigin = touchOrigin,
                                                              .touchObject = touchOrigin}),
        .controllerNetworkTransform = hand.Add<Net::PoseSync>({.target = controller}),
        .touchOriginNetworkTransform = hand.Add<Net::PoseSync>({.target = touchOrigin}),
    });
    AddPointerStandIn(hand, controller);
}

} // namespace

Net::Manager& EnsureNetworkManager() {
    if (const auto present = Net::Manager::Instance()) return *present;
    Node& node = NewNode("Network");
    auto& manager = node.Add<Net::Manager>(PreferredSettings());
    manager.RegisterTemplate(NetworkPlayerTemplate, [](Node& player) { BuildNetworkPlayer(player); });
    manager.RegisterTemplate(NetworkHandTemplate, BuildNetworkHand);
    manager.RegisterTemplate(RoomPlayerTemplate, BuildRoomPlayer);
    manager.RegisterTemplate(RoomObserverTemplate, [](Node& observer) {
        // Heard, and hearing, from the teacher's place, which it watches from.
        auto& voice = observer.Add<VoiceChat::RoomVoiceHandler>(VoiceChat::RoomVoiceHandler::Setup{});
        observer.Add<Networking::NetworkObserver>(Networking::NetworkObserver::Setup{.voiceHandler = voice});
    });
    manager.RegisterTemplate(MobilePlayerTemplate, [](Node& player) {
        player.Add<Networking::MobileNetworkPlayerHandler>();
        player.Add<VoiceChat::RoomVoiceHandler>({.onPhone = true});
    });
    node.Add<Networking::VrNetworkManager>();

    auto& discovery = node.Add<Networking::Matchmaking::VrNetworkDiscovery>({
        .handshake = DiscoveryHandshake,
        .port = PreferredPort("NetworkDiscoveryPort", 47777),
        .broadcastAddress = Prefs().GetString("NetworkBroadcastAddress", "255.255.255.255"),
    });
    Ref<Networking::Matchmaking::MatchServiceMatchmaker> internet;
    std::shared_ptr<const Net::TransportFactory> relay;
    if (const auto services = Utils::SchoolServices::Configured()) {
        // The rooms' promises are in the services' time, which is kept apart from the lists that read them.
        Utils::NetworkTime::Start();
        const Ref<Services::MatchClient> matches = node.Add<Services::MatchClient>(services->MatchClientSetup());
        internet = node.Add<Networking::Matchmaking::MatchServiceMatchmaker>({
            .client = matches,
            .matchTimeout = std::chrono::milliseconds(5000),
        });
        relay = services->RelayTransport([matches] { return matches ? matches->VoiceTicket() : std::string(); });
        Services::VoiceClient::Setup voice = services->VoiceClientSetup();
        // A room's voice is for the members of its match, and for as long as they are.
        voice.loginTicket = [matches] { return matches ? matches->VoiceTicket() : std::string(); };
        voice.roomPass = [matches] { return matches ? matches->CurrentPass() : std::nullopt; };
        node.Add<Services::VoiceClient>(std::move(voice));
    }
    node.Add<Networking::AnatomyNetworkManager>({
        .clientMode =
            Service<ObserverDevice>().on ? Networking::ClientMode::Observer : Networking::ClientMode::Interactive,
        .players = {{Networking::ApplicationMode::VR,
                     std::make_shared<Networking::HeadsetRoomPlayers>(Networking::HeadsetRoomPlayers::Setup{
                         .playerTemplate = RoomPlayerTemplate, .observerTemplate = RoomObserverTemplate})},
                    {Networking::ApplicationMode::Mobile,
                     std::make_shared<Networking::MobileRoomPlayers>(MobilePlayerTemplate)}},
        .vrNetworkDiscovery = discovery,
        .matchServiceMatchmaker = internet,
        .relayTransport = relay,
        .localPort = manager.GetSettings().port,
    });
    return manager;
}

} // namespace Scenes
