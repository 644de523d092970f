#include "scenes/network/network_node.h"

#include "engine/net/manager.h"
#include "engine/net/pose_sync.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "foundation/services/school_services.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "rooms/connection/network_observer.h"
#include "rooms/connection/osmira_network_player_handler.h"
#include "rooms/connection/server_pause_handler.h"
#include "rooms/matchmaking/match_service_matchmaker.h"
#include "rooms/matchmaking/vr_network_discovery.h"
#include "rooms/sync/network_pointer.h"
#include "rooms/sync/room_voice_handler.h"
#include "scenes/theme.h"
#include "vr_input/controllers/controller_container.h"
#include "vr_input/network/network_controller.h"
#include "vr_input/network/network_player_handler.h"
#include "vr_input/network/network_presenter.h"
#include "vr_input/network/network_presenter_partial.h"
#include "vr_input/network/vr_network_manager.h"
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

// In both templates, the nodes that are synchronised stand in for those of the real rig or hand, which replace them on
// the owner.

/// Without a member, nobody's avatar is hidden.
void BuildNetworkPlayer(Node& player, const Ref<IRoomMember>& member = {}) {
    Node& rig = player.AddChild("Rig");
    Node& head = rig.AddChild("Head").SetLocalPosition({0, 1.6f, 0});
    BuildHead(head);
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
    // The whole rig, since a remote member's hands hang from it too: a hidden student is hidden entirely.
    player.Add<AvatarVisibilityHandler>({.avatar = rig, .member = member, .poseSynchronisers = {rigPose, headPose}});
}

void BuildRoomPlayer(Node& player) {
    // Before the rest, so that its place among the components is the same on every member.
    auto& member = player.Add<Networking::OsmiraNetworkPlayerHandler>();
    BuildNetworkPlayer(player, member);
    player.Add<Networking::ServerPauseHandler>();
    player.Add<VoiceChat::RoomVoiceHandler>({.member = member});
}

/// What others see of a hand's laser pointer, hidden until its owner turns it on.
void AddPointerStandIn(Node& hand, Node& controller) {
    Node& ray = controller.AddChild("Ray").SetActive(false);
    Node& cursor = ray.AddChild("Cursor").SetLocalScale(Vec3(0.012f));
    cursor.Add<MeshRenderer>(Primitives::Sphere(0.5f, 12), Material::Unlit(Theme::Laser));
    auto laser = Material::Create("Line");
    laser->SetColor(Theme::Laser);
    auto& line = ray.Add<LineRenderer>({.material = std::move(laser),
                                        .startColor = Colors::White.WithAlpha(0.6f),
                                        .endColor = Colors::White.WithAlpha(0.3f)});
    hand.Add<VR::Networking::NetworkPointer>({
        .raycastOriginNetworkTransformChild = hand.Add<Net::PoseSync>({.target = ray}),
        .cursorNetworkTransformChild = hand.Add<Net::PoseSync>({.target = cursor}),
        .lineRenderer = line,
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
    manager.RegisterTemplate(RoomObserverTemplate, [](Node& observer) { observer.Add<Networking::NetworkObserver>(); });
    node.Add<Networking::VrNetworkManager>();

    auto& discovery = node.Add<Networking::Matchmaking::VrNetworkDiscovery>({
        .handshake = DiscoveryHandshake,
        .port = PreferredPort("NetworkDiscoveryPort", 47777),
        .broadcastAddress = Prefs().GetString("NetworkBroadcastAddress", "255.255.255.255"),
    });
    Ref<Networking::Matchmaking::MatchServiceMatchmaker> internet;
    std::shared_ptr<const Net::TransportFactory> relay;
    if (const auto services = Utils::SchoolServices::Configured()) {
        internet = node.Add<Networking::Matchmaking::MatchServiceMatchmaker>({
            .client = node.Add<Services::MatchClient>(services->MatchClientSetup()),
            .matchTimeout = std::chrono::milliseconds(5000),
        });
        relay = services->RelayTransport();
        node.Add<Services::VoiceClient>(services->VoiceClientSetup());
    }
    node.Add<Networking::AnatomyNetworkManager>({
        .clientMode =
            Service<ObserverDevice>().on ? Networking::ClientMode::Observer : Networking::ClientMode::Interactive,
        .vrPlayerTemplate = RoomPlayerTemplate,
        .observerTemplate = RoomObserverTemplate,
        .vrNetworkDiscovery = discovery,
        .matchServiceMatchmaker = internet,
        .relayTransport = relay,
        .localPort = manager.GetSettings().port,
    });
    return manager;
}

} // namespace Scenes
