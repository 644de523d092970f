/*
 * Measures what a full networked room costs its host. The host and every client are complete
 * worlds in this one process, stepped by turns on one thread. The clients join first, then a fixed
 * number of frames is timed with everyone connected, and after that the worlds are destroyed and
 * the separate measurements of joining and voice run.
 */
#include "engine/devices/xr.h"
#include "engine/engine.h"
#include "engine/net/manager.h"
#include "room_join.h"
#include "scenes/network/local_room.h"
#include "suite.h"
#include "voice_bench.h"
#include "vr_input/network/network_controller.h"

using namespace Engine;

namespace {

// At 72 frames a second, 720 frames are ten seconds of the room's time.
constexpr int Clients = 30, Frames = 720;
constexpr Instant FrameTime(1.0 / 72);

/// The whole of a member, with a headset, but with nothing drawn.
std::unique_ptr<World> MakeMember(std::uint16_t port) {
    auto world = std::make_unique<World>();
    Prefs().SetString("NetworkListenAddress", "127.0.0.1");
    Prefs().SetInt("NetworkPort", port);
    Service<Xr>().Edit() = XrState::Standing();
    Scenes::RegisterLocalRoomScenes(*world);
    world->LoadScene(Scenes::OfflineSceneName);
    world->Step(FrameTime);
    return world;
}

// Moves the hands in opposite directions on a circle of radius 0.1, and the head by a fifth of
// that, 0.02. All three share one rotation, which swings up to 20 to either side.
void Wave(World& world, float phase) {
    XrState& headset = world.Service<Xr>().Edit();
    const Pose sway{0.1f * Vec3(std::sin(phase), std::cos(phase), 0), Euler(0, 20 * std::sin(phase), 0)};
    headset.head.pose = {Vec3(0, 1.6f, 0) + sway.position * 0.2f, sway.rotation};
    headset.Controller(Hand::Left).tracking.pose = {Vec3(-0.2f, 1.4f, 0.3f) + sway.position, sway.rotation};
    headset.Controller(Hand::Right).tracking.pose = {Vec3(0.2f, 1.4f, 0.3f) - sway.position, sway.rotation};
}

std::uint64_t BytesSent(const Net::Server& server) {
    std::uint64_t bytes = 0;
    // Leaves out the host's own connection, so that the sum can be divided by the number of
    // clients. The counts run from the start of each connection, so a rate needs the difference of
    // two calls.
    for (const auto& member : server.Connections())
        if (!member->IsHost()) bytes += member->BytesSent();
    return bytes;
}

/// A class of 30 over loopback, all waving both hands and moving their heads. The host's whole frame is timed, which
/// besides the network holds only its own rig.
const Bench::Suite Room("net", [](auto) {
    Log::SetConsoleLevel(Log::Level::Error);
    // Port 0 lets the system pick a free port, which the clients then learn from the running
    // server.
    std::unique_ptr<World> host = MakeMember(0);
    Net::Manager::Instance()->StartHost();
    const Net::Server& server = *Net::ActiveServer();

    std::vector<std::unique_ptr<World>> clients;
    int frame = 0;
    const auto stepClients = [&] {
        for (std::size_t i = 0; i < clients.size(); ++i) {
            // The offset by index keeps the clients out of step with each other, so they do not
            // all hold the same pose in a frame.
            Wave(*clients[i], float(frame) * 0.1f + float(i));
            clients[i]->Step(FrameTime);
        }
        ++frame;
    };
    // One joins in each frame, so that they do not all send in the same one.
    while (host->FindAll<NetworkController>().size() < 2 * (Clients + 1)) {
        if (clients.size() < Clients) {
            clients.push_back(MakeMember(server.Port()));
            Net::Manager::Instance()->StartClient();
        }
        stepClients();
        host->Step(FrameTime);
        if (frame > 5000) throw std::runtime_error("The clients could not all join over loopback");
    }

    // Taken after the last join, so the traffic of joining is left out.
    const std::uint64_t bytesBefore = BytesSent(server);
    double totalMs = 0;
    for (int i = 0; i < Frames; ++i) {
        // The clients' steps stay outside the timing.
        stepClients();
        totalMs += Bench::MedianMs(1, [&] { host->Step(FrameTime); });
    }
    Bench::Report("net.host_ms", totalMs / Frames);
    // Divided by 30 clients and by 720 / 72 = 10 seconds: 3,000,000 bytes in all would be 10,000
    // for each client a second.
    Bench::Report("net.bytes_per_second_to_each_client",
                  double(BytesSent(server) - bytesBefore) / Clients / (Frames * FrameTime.count()));
    // Comes after the last use of the server, and ends this room before the next measurements
    // begin.
    host.reset();
    clients.clear();
    Bench::MeasureRoomJoin();
    Bench::MeasureVoice();
});

} // namespace
