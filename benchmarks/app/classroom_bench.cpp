#include "anatomy/presenter/anatomy_presenter.h"
#include "app/frame_log.h"
#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "apps/drive/user.h"
#include "engine/assets/png.h"
#include "engine/net/manager.h"
#include "engine/net/relay/relay_server.h"
#include "engine/net/relay/relay_transport.h"
#include "engine/reactive/scheduler.h"
#include "engine/render/camera.h"
#include "scenes/avatars/avatar_parts.h"
#include "scenes/network/network_node.h"
#include "suite.h"
#include "vr_rooms/avatars/avatar.h"

#include <iostream>
#include <thread>

using namespace Engine;
using namespace std::chrono_literals;

namespace {

constexpr int Students = 30, Frames = 500, FramesInView = 300;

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

template <class Part>
Part NthOf(const std::vector<Part>& parts, int n) {
    return parts[std::size_t(n) % parts.size()];
}

/// A class is not of one face: each student has parts and colours of their own, some with neckwear or a headset.
Avatars::Avatar AvatarOf(int student) {
    const Scenes::AvatarLibrary& library = Scenes::AvatarParts();
    const auto& offer = library.settings;
    const bool woman = student % 2 == 1;
    const int n = student / 2;
    return {
        .HeadShape = NthOf(woman ? offer.FemaleHeadShapes : offer.MaleHeadShapes, n),
        .BodyShape = NthOf(woman ? offer.FemaleBodyShapes : offer.MaleBodyShapes, n),
        .Hairstyle = NthOf(woman ? offer.FemaleHairstyles : offer.MaleHairsyles, n + 1),
        .Neckwear = Avatars::Neckwear(student % 4),
        .Eyewear = student % 5 == 0 ? Avatars::Eyewear::Hmd : Avatars::Eyewear::None,
        .SkinColor = NthOf(library.skinColours, student),
        .HairColor = NthOf(library.hairColours, student * 3),
        .PrimaryColor = NthOf(library.jacketColours, student * 5),
        .SecondaryColor = NthOf(library.shirtColours, student),
    };
}

/// Where a student stands, in the world: in rows behind the teacher's place, each row a little aside from the one
/// before, so that the teacher who turns round sees every face.
Vec3 PlaceOf(int student) {
    constexpr int PerRow = 6;
    const int row = student / PerRow, column = student % PerRow;
    return {(float(column) - 2.5f + (row % 2 ? 0.5f : 0.f)) * 0.7f, 1.6f, 3.4f + 0.8f * float(row)};
}

/// From the world to the tracking space of the member whose world is current.
Mat4 ToTracking() {
    return glm::inverse(Camera::Main()->GetNode().Parent()->LocalToWorld());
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

/// The students stand in rows, face the teacher, and wave both hands; the teacher turns round to look at them all. The
/// teacher's frames are drawn, and their cost recorded.
Bench::FrameLog WatchTheClass(Drive::Driver& teacher, const std::vector<std::unique_ptr<Drive::Driver>>& students,
                              const std::string& picture) {
    struct Waving {
        XrState* headset;
        Vec3 head;
        Quat facing;
    };
    teacher.Application().GetWorld().MakeCurrent();
    Drive::User teacherUser(teacher);
    XrState& teacherHeadset = teacherUser.Headset();
    const Mat4 teacherTracking = ToTracking();
    const Vec3 eyes(teacherTracking * Vec4(0, 1.6f, 1.2f, 1));
    teacherHeadset.head.pose = {eyes, LookRotation(Vec3(teacherTracking * Vec4(0, 0, 1, 0)))};
    for (const Hand hand : {Hand::Left, Hand::Right})
        teacherHeadset.Controller(hand).tracking.pose.position =
            eyes + Vec3(hand == Hand::Left ? -0.2f : 0.2f, -0.4f, 0.f);

    std::vector<Waving> waving;
    for (int i = 0; i < std::ssize(students); ++i) {
        Drive::Driver& student = *students[std::size_t(i)];
        student.Application().GetWorld().MakeCurrent();
        const Mat4 toTracking = ToTracking();
        const Vec3 head(toTracking * Vec4(PlaceOf(i), 1));
        const Vec3 toTeacher = Vec3(toTracking * Vec4(0, 1.6f, 1.2f, 1)) - head;
        XrState& headset = Drive::User(student).Headset();
        headset.head.pose = {head, LookRotation(glm::normalize(Vec3(toTeacher.x, 0, toTeacher.z)))};
        waving.push_back({&headset, head, headset.head.pose.rotation});
    }
    const auto wave = [&](int frame) {
        for (int i = 0; i < std::ssize(waving); ++i) {
            const Waving& student = waving[std::size_t(i)];
            const float phase = float(frame) * 0.12f + float(i);
            for (const float side : {-1.f, 1.f}) {
                const Vec3 offset(side * (0.25f + 0.05f * std::sin(phase)), -0.3f + 0.15f * std::sin(phase * side),
                                  0.3f);
                student.headset->Controller(side < 0 ? Hand::Left : Hand::Right).tracking.pose = {
                    student.head + student.facing * offset, student.facing * Euler(40 * std::sin(phase), 0, 0)};
            }
        }
    };
    // Until every student stands in place, and their figures have caught up with their heads.
    for (int frame = 0; frame < 150; ++frame) {
        wave(frame);
        for (const auto& student : students) student->RunFrames();
        teacher.RunFrames();
    }
    if (!picture.empty()) WritePng(picture, teacher.Application().Screenshot());

    Bench::FrameLog log;
    teacher.SetFrameRunner(
        [&](Application& application) { log.frames.push_back(Bench::FrameCost::OfNextFrame(application)); });
    for (int frame = 0; frame < FramesInView; ++frame) {
        const auto next = std::chrono::steady_clock::now() + Drive::Driver::FrameTime;
        wave(frame);
        for (const auto& student : students) student->RunFrames();
        teacher.RunFrames();
        std::this_thread::sleep_until(next);
    }
    teacher.SetFrameRunner({});
    return log;
}

/// A class of 30 in the room scene, each the whole application with an avatar of its own, through a relay on
/// loopback. The teacher holds the skull in the right hand and waves both hands, and the students look on. The
/// teacher's whole frame is timed, and what the room sends to each student is counted in real time, while the frames
/// keep to the headset's pace. Then the students wave, and the teacher turns round to watch them.
/// `./bench net picture FILE` keeps what the teacher's left eye sees of them.
const Bench::Suite Classroom("net", [](Bench::Suite::Arguments arguments) {
    const std::string picture = arguments.size() == 2 && arguments[0] == "picture" ? arguments[1] : "";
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
        Avatars::AvatarExtensions::SaveAvatarToPreferencesAsJSON(AvatarOf(joined));
        Avatars::AvatarExtensions::SavePlayerNameToPreferences(fmt::format("Student {}", joined + 1));
        network.GetSettings().address = "127.0.0.1";
        network.GetSettings().port = server.Port();
        // The relay lets in only those who give the room's code, as a room's match tells its members.
        network.GetSettings().roomCode = server.Address() ? server.Address()->code : 0;
        network.StartClient();
        for (const auto limit = std::chrono::steady_clock::now() + 60s; !HasBody(student);) {
            stepStudents();
            teacher->RunFrames();
            if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("A student could not join");
        }
    }

    // Every member works out the coarser levels of the figures that it sees on the workers, which all share in this
    // one process, and a headless frame waits for its own: the frames are timed once all have come.
    std::vector<Drive::Driver*> everyone{teacher.get()};
    for (const auto& student : students) everyone.push_back(student.get());
    for (Drive::Driver* member : everyone) {
        member->Application().GetWorld().MakeCurrent();
        Scheduler::Current().WaitForWorkers();
    }
    for (int frame = 0; frame < 10; ++frame) {
        stepStudents();
        teacher->RunFrames();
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

    script.RunLine("release");
    const Bench::FrameLog watching = WatchTheClass(*teacher, students, picture);
    Bench::Report("room.frame_cpu_ms", watching.Median(&Bench::FrameCost::cpuMs));
    Bench::Report("room.draws", watching.Worst(&Bench::FrameCost::draws));
    Bench::Report("room.triangles", watching.Worst(&Bench::FrameCost::triangles));
    // Each member's device made a context of its own, and the teacher drew in the one made last, a student's: the
    // teacher goes while that is still there.
    teacher->Stop();
});

} // namespace
