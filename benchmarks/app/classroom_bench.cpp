#include "anatomy/presenter/anatomy_presenter.h"
#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "apps/drive/user.h"
#include "engine/net/manager.h"
#include "engine/net/relay/relay_server.h"
#include "engine/net/relay/relay_transport.h"
#include "scenes/network/network_node.h"
#include "suite.h"

#include <iostream>
#include <thread>

using namespace Engine;
using namespace std::chrono_literals;

namespace {

constexpr int Students = 30, Frames = 500;

/// The whole application in a simulated headset, at the start menu, with the built-in body.
std::unique_ptr<Drive::Driver> Member() {
    auto member = std::make_unique<Drive::Driver>(Launch::Options{
        .device = {.kind = Device::Kind::Simulated}, .content = Folders::Share() / "packs/builtin", .scene = "Login"});
    member->Application();
    return member;
}

Net::Manager& NetworkOf(Drive::Driver& member) {
    member.Application().GetWorld().MakeCurrent();
    return *Net::Manager::Instance();
}

bool HasBody(Drive::Driver& member) {
    member.Application().GetWorld().MakeCurrent();
    const auto anatomy = Find<Presenters::AnatomyPresenter>();
    return anatomy && anatomy->ModelLoaded();
}

std::uint64_t BytesToStudents(const Net::Server& server) {
    std::uint64_t bytes = 0;
    for (const auto& member : server.Connections())
        if (!member->IsHost()) bytes += member->BytesSent();
    return bytes;
}

/// A class of 30 in the room scene, each the whole application, through a relay on loopback. The teacher holds the
/// skull in the right hand and waves both hands, and the students look on. The teacher's whole frame is timed, and
/// what the room sends to each student is counted in real time, while the frames keep to the headset's pace.
const Bench::Suite Classroom("net", [](auto) {
    Log::SetConsoleLevel(Log::Level::Error);
    const Net::Relay::RelayServer relay(
        {.listenAddress = "127.0.0.1", .port = 0, .firstRoomPort = 0, .lastRoomPort = 0});

    const std::unique_ptr<Drive::Driver> teacher = Member();
    Net::Manager& host = NetworkOf(*teacher);
    Net::Settings& settings = host.GetSettings();
    settings.transport = Net::RelayTransport("127.0.0.1", relay.Port());
    settings.roomScene = "Main 1";
    settings.playerTemplate = Scenes::RoomPlayerTemplate;
    settings.maxConnections = Students + 1;
    host.StartHost();
    const Net::Server& server = *host.GetServer();
    if (!teacher->RunUntil([&] { return server.Port() != 0 && HasBody(*teacher); }, 60s))
        throw std::runtime_error("The relay gave no room");

    std::vector<std::unique_ptr<Drive::Driver>> students;
    const auto stepStudents = [&] {
        for (const auto& student : students) student->RunFrames();
    };
    // One at a time, as a class would come in.
    for (int joined = 0; joined < Students; ++joined) {
        auto& student = *students.emplace_back(Member());
        Net::Manager& network = NetworkOf(student);
        network.GetSettings().address = "127.0.0.1";
        network.GetSettings().port = server.Port();
        network.StartClient();
        for (const auto limit = std::chrono::steady_clock::now() + 60s; !HasBody(student);) {
            stepStudents();
            teacher->RunFrames();
            if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("A student could not join");
        }
    }

    Drive::Script script(*teacher, std::cerr);
    for (const char* line : {"move head to 0 1.6 1.1", "move right to 0.3 1.4 1.55", "aim structure Skull", "press",
                             "wait until under structure Skull Right/Controller timeout 3"}) {
        script.RunLine(line);
        stepStudents();
    }
    Drive::User user(*teacher);
    XrState& headset = user.Headset();
    const Pose left = headset.Controller(Hand::Left).tracking.pose,
               right = headset.Controller(Hand::Right).tracking.pose;

    const std::uint64_t bytesBefore = BytesToStudents(server);
    const auto start = std::chrono::steady_clock::now();
    double totalMs = 0;
    for (int frame = 0; frame < Frames; ++frame) {
        const auto next = std::chrono::steady_clock::now() + Drive::Driver::FrameTime;
        const float phase = float(frame) * 0.1f;
        const Vec3 sway = 0.15f * Vec3(std::sin(phase), std::cos(phase * 0.7f), 0);
        headset.Controller(Hand::Left).tracking.pose = {left.position + sway, left.rotation};
        headset.Controller(Hand::Right).tracking.pose = {right.position - sway, right.rotation};
        stepStudents();
        totalMs += Bench::MedianMs(1, [&] { teacher->RunFrames(); });
        std::this_thread::sleep_until(next);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Bench::Report("room.host_ms", totalMs / Frames);
    Bench::Report("room.kb_per_s_each", double(BytesToStudents(server) - bytesBefore) / 1000 / Students / seconds);
});

} // namespace
