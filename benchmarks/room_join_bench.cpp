#include "anatomy/model/anatomy_model.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "engine/net/backend/udp_socket.h"
#include "engine/render/graphics.h"
#include "engine/ui/graphics/text.h"
#include "foundation/settings/preference_keys.h"
#include "room_join.h"
#include "suite.h"
#include "vr_shell/player/osmira_player_handler.h"

#include <iostream>

using namespace Engine;
using namespace std::chrono_literals;

namespace {

/// Where the two find each other's rooms: a UDP port that nobody holds now.
std::uint16_t FreeUdpPort() {
    return Engine::Net::UdpSocket(0, false).Port();
}

/// A user of the whole application at the start menu, in a headset, on loopback.
struct User {
    explicit User(std::uint16_t discoveryPort)
        : driver({.device = {.kind = Device::Kind::Simulated},
                  .prepare =
                      [discoveryPort](World& world) {
                          Preferences& preferences = world.GetPreferences();
                          preferences.SetString("NetworkListenAddress", "127.0.0.1");
                          preferences.SetInt("NetworkPort", 0);
                          preferences.SetString("NetworkBroadcastAddress", "127.255.255.255");
                          preferences.SetInt("NetworkDiscoveryPort", discoveryPort);
                          // One who has chosen a name, and is not asked for it on the way into the room.
                          preferences.SetString("playerName", "Student");
                      }}),
          script(driver, std::cerr) {}

    void Do(std::initializer_list<std::string_view> lines) {
        driver.Application();
        for (const std::string_view line : lines) script.RunLine(line);
    }
    World& GetWorld() { return driver.Application().GetWorld(); }
    Presenters::AnatomyPresenter& Anatomy() {
        GetWorld().MakeCurrent();
        return *Presenters::AnatomyPresenter::Instance();
    }

    Drive::Driver driver;
    Drive::Script script;
};

/// Steps both, a frame each, until `done` holds for the second; the first is the room's host. Gives the real time that
/// the second's frames took, and the number of them.
std::pair<double, int> RunBoth(User& host, User& member, const std::function<bool()>& done, Seconds limit) {
    double memberMs = 0;
    int frames = 0;
    for (; frames * Drive::Driver::FrameTime.count() < limit.count(); ++frames) {
        member.GetWorld().MakeCurrent();
        if (done()) return {memberMs, frames};
        const auto start = std::chrono::steady_clock::now();
        member.driver.RunFrames();
        memberMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        host.driver.RunFrames();
    }
    throw std::runtime_error("The member did not reach the host's state");
}

} // namespace

namespace Bench {

void MeasureRoomJoin() {
    const std::uint16_t discovery = FreeUdpPort();
    User host(discovery), student(discovery);
    const auto shows = [](std::string_view words) {
        return [words] {
            for (const auto& text : FindAll<Ui::Text>())
                if (text->GetText() == words && text->GetNode().IsActiveInHierarchy()) return true;
            return false;
        };
    };
    const std::string hostAlone = fmt::format("1/{}", OsmiraSettings::PreferenceKeys::DefaultRoomSize);
    // The student's list is open before the room is, and shows the room once the host has made it.
    student.Do(
        {R"(wait until exists "Multi user")", "wait 1", R"(click "Multi user")", "wait 1", R"(click "Find room")"});
    RunBoth(host, student, shows("No servers available"), 20s);
    host.Do({R"(wait until exists "Multi user")", "wait 1", R"(click "Multi user")", "wait 1", R"(click "New room")",
             "wait 1", R"(click "Room name")", "type Room", R"(click "Create room")"});
    const int listed = RunBoth(host, student, shows(hostAlone), 20s).second;
    Bench::Report("room.list_ms", listed * std::chrono::duration<double, std::milli>(Drive::Driver::FrameTime).count());

    host.Do({R"(wait until scene "Main 1")", R"(wait until active structure "Left femur" timeout 60)", "wait 2"});
    host.Anatomy().CmdSetSystemActiveAsync(Database::SystemType::Muscular, true);
    host.Do({"wait 3"});
    // The list asks every second, and the host answers between its frames.
    RunBoth(host, student, shows(hostAlone), 20s);
    const auto sameBody = [&] {
        const auto player = Presenters::OsmiraPlayerHandler::Instance();
        const auto anatomy = Presenters::AnatomyPresenter::Instance();
        if (World::Current().ActiveScene().Name() != "Main 1" || !player || !player->IsRevealed() || !anatomy ||
            !anatomy->ModelLoaded() || Service<Graphics>().Statistics().waitingRenderers != 0)
            return false;
        const VR::Models::AnatomyModel mine = VR::Models::AnatomyModel::Of(*anatomy->Model());
        host.GetWorld().MakeCurrent();
        const VR::Models::AnatomyModel teachers =
            VR::Models::AnatomyModel::Of(*Presenters::AnatomyPresenter::Instance()->Model());
        student.GetWorld().MakeCurrent();
        return mine == teachers;
    };
    student.Do({R"(click "Room list/Join")"});
    const auto [ms, frames] = RunBoth(host, student, sameBody, 60s);
    Bench::Report("room.join_ms", ms);
    Bench::Report("room.join_frames", frames);
    student.driver.Finish();
    host.driver.Finish();
}

} // namespace Bench
