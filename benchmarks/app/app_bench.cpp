/*
 * Measures what the application costs per frame, per menu action and per start, and reports each
 * figure by name. The suite times three starts, runs one lesson that logs the skeleton, the whole
 * body and a series of actions, and then runs a second lesson that draws both eyes of a headset.
 * Each sweep of the whole body alternates with a bare loop over the same view's triangles, and the
 * ratio of their median wall times is reported. The first lesson must have ended before the second
 * begins, and peak memory is read between the two.
 */
#include "anatomy/presenter/anatomy_presenter.h"
#include "app/bare_loop.h"
#include "app/lesson.h"
#include "app/missing_atlas.h"
#include "app/start_up.h"
#include "engine/devices/simulated_headset.h"
#include "engine/devices/xr.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "suite.h"

#include <sys/resource.h>

using namespace Engine;
using namespace std::chrono_literals;

// docs/performance.md says what each figure means.
namespace Bench {
namespace {

using Presenters::AnatomyPresenter;
using NamedLogs = std::vector<std::pair<std::string, FrameLog>>;

// One bare draw in every ten frames gives 200 / 10 = 20 bare samples beside the body sweep and 100
// / 10 = 10 beside the headset sweep.
constexpr int SkeletonFrames = 100, BodyFrames = 200, FramesBetweenBare = 10, HeadsetFrames = 100;
/// Each eye of a headset of today, as its runtime asks for it.
constexpr glm::ivec2 HeadsetEye{1344, 1512};

// The main camera's view at the screen's size, with its projection replaced by the simulated
// headset's off-centre one. It needs a main camera, so a lesson must be running.
View HeadsetView() {
    const Camera& camera = *Camera::Main();
    View view = camera.ViewFor(Service<Graphics>().ScreenSize());
    view.projection = OffCentrePerspective(SimulatedHeadset::Tangents(view.size), camera.NearClip(), camera.FarClip());
    return view;
}

struct BodySweep {
    FrameLog frames;
    double bareMs;
};

/// The bare loop takes turns with the application, so that both meet the same load.
BodySweep SweepBesideBareLoop(Lesson& lesson) {
    // These ten frames are drawn but their log is dropped, which keeps first-time costs out of the
    // figures.
    lesson.Record([&] { lesson.Sweep(10); });
    const View view = HeadsetView();
    const BareLoop bare(Service<Graphics>().DrawnTriangles(*Camera::Main(), view), view);
    // An untimed draw, so that the first use of the new program and buffers is not among the
    // samples.
    bare.Draw();
    FrameLog bareFrames;
    const auto drawBare = [&](int frame) {
        // Sweep calls this after the application's own frame has been timed, so the bare draw adds
        // nothing to that frame's cost. Only totalMs is filled in, and only totalMs is read from
        // this log.
        if (frame % FramesBetweenBare == 0) bareFrames.frames.push_back({.totalMs = MedianMs(1, [&] { bare.Draw(); })});
    };
    FrameLog frames = lesson.Record([&] { lesson.Sweep(BodyFrames, drawBare); });
    return {std::move(frames), bareFrames.Median(&FrameCost::totalMs)};
}

/// Where each eye looks from, as the application draws it.
std::vector<View> EyeViews() {
    const Camera& camera = *Camera::Main();
    const Node& head = camera.GetNode();
    const XrState& xr = Service<Xr>().State();
    std::vector<View> views;
    for (const Pose& eye : xr.eyes) {
        View view = camera.ViewFor(HeadsetEye);
        // An eye's pose is relative to the head, so the head's transform carries it into the
        // world.
        view.eye = {head.TransformPoint(eye.position), head.Rotation() * eye.rotation};
        view.projection =
            OffCentrePerspective(SimulatedHeadset::Tangents(HeadsetEye), camera.NearClip(), camera.FarClip());
        views.push_back(view);
    }
    return views;
}

/// The whole body in a headset that draws both eyes at a headset's size, beside a bare loop that draws both.
BodySweep SweepHeadsetBesideBareLoop() {
    Lesson lesson(Device::Kind::Simulated, HeadsetEye);
    lesson.RaiseMenu();
    lesson.SwitchOnEverySystem();
    lesson.PointBothHands();
    lesson.Record([&] { lesson.Sweep(10); });
    std::vector<std::unique_ptr<BareLoop>> bare;
    // Each eye has its own view, so each gets a loop with the triangles drawn for that view. The
    // loops are declared after the lesson and so are destroyed before it, while its application
    // still exists.
    for (const View& view : EyeViews())
        bare.push_back(std::make_unique<BareLoop>(Service<Graphics>().DrawnTriangles(*Camera::Main(), view), view));
    const auto drawBare = [&] {
        for (const auto& eye : bare) eye->Draw();
    };
    drawBare();
    FrameLog bareFrames;
    FrameLog frames = lesson.Record([&] {
        lesson.Sweep(HeadsetFrames, [&](int frame) {
            if (frame % FramesBetweenBare == 0) bareFrames.frames.push_back({.totalMs = MedianMs(1, drawBare)});
        });
    });
    return {std::move(frames), bareFrames.Median(&FrameCost::totalMs)};
}

/// Each is done to the whole body, and recorded from the press until its animation has ended.
void RecordActions(Lesson& lesson, NamedLogs& actions) {
    const auto anatomy = AnatomyPresenter::Instance();
    const auto act = [&](std::string name, std::string_view key, const std::function<bool()>& done, Seconds rest) {
        // Press and Await share one recording, so the log holds the frames of the press, the
        // change and the rest after it.
        actions.emplace_back(name, lesson.Record([&] {
            lesson.Press(key);
            lesson.Await(name, done, rest);
        }));
    };
    const auto muscleLevel = [&] {
        return anatomy->GetSystemModel(Database::SystemType::Muscular)->CurrentStructureLevel;
    };
    lesson.RaiseMenu();
    // The level is captured while the argument is built, before the key is pressed, so any later
    // change counts as done.
    act("peel", "Muscular entry/Minus", [&, before = muscleLevel()] { return muscleLevel() != before; }, 0.3s);
    act("slice", "Slice", [&] { return anatomy->ReactiveModel().SliceEnabled().Value(); }, 0.8s);
    act("unslice", "Slice", [&] { return !anatomy->ReactiveModel().SliceEnabled().Value(); }, 0.3s);
    act("ant_mode", "Ant mode", [&] { return anatomy->AntModeEnabled(); }, 2s);
    // Leaves ant mode again, unrecorded, and waits for the body to be back at scale 1 before the
    // next action.
    lesson.Do({"wait 2", R"(click "Hand menu/Ant mode")", R"(wait until scale "Anatomy container" 1)", "wait 2"});
    // The steps above ran outside Record and drew nothing. Two drawn frames, whose log is dropped,
    // take up what they left, so that it is not charged to "database".
    lesson.Record([&] { lesson.Do({"wait 2 frames"}); });
    act("database", "Female", [&] { return anatomy->ActiveDatabaseType() == Database::DatabaseType::Female; }, 1s);
}

/// What no target covers, but must not stutter either.
void RecordHandling(Lesson& lesson, NamedLogs& logs) {
    const auto record = [&](std::string name, std::initializer_list<std::string_view> lines) {
        logs.emplace_back(std::move(name), lesson.Record([&] { lesson.Do(lines); }));
    };
    record("touch", {"move right to 0 1.5 1.7", "move right to 0.03 1.35 2 over 0.4",
                     "move right to -0.03 0.9 2 over 1", "move right to 0 1 1.7 over 0.2"});
    record("turn",
           {"axis left.stick 1 0", "wait 1", "axis left.stick -1 0", "wait 1", "axis left.stick 0 0", "wait 0.1"});
}

// The peak covers the process up to this call and never falls, so it matters when it is read.
// Linux counts ru_maxrss in kibibytes: 2097152 becomes 2048.
double PeakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void ReportDetails(const NamedLogs& logs) {
    for (const auto& [name, log] : logs) {
        Report(name + ".cpu_ms", log.Median(&FrameCost::cpuMs));
        Report(name + ".cpu_worst_ms", log.Worst(&FrameCost::cpuMs));
        Report(name + ".driver_ms", log.Median(&FrameCost::driverMs));
        Report(name + ".driver_worst_ms", log.Worst(&FrameCost::driverMs));
        Report(name + ".total_ms", log.Median(&FrameCost::totalMs));
        Report(name + ".total_worst_ms", log.Worst(&FrameCost::totalMs));
    }
}

const Suite App("app", [](Suite::Arguments arguments) {
    const std::string mode = arguments.empty() ? "" : arguments[0];
    if (mode == "start") return StartUp();
    if (!mode.empty() && mode != "details") throw std::invalid_argument("the only argument is \"details\"");
    MentionMissingAtlas();

    std::array starts{TimeStartUp(), TimeStartUp(), TimeStartUp()};
    // Once sorted, the middle one of the three is the median, which one slow start cannot shift.
    std::ranges::sort(starts);

    NamedLogs actions, details;
    double bareMs = 0;
    {
        // The block ends this lesson, and its application with it, before the headset's lesson is
        // made.
        Lesson lesson;
        const FrameLog skeleton = lesson.Record([&] { lesson.Sweep(SkeletonFrames); });
        lesson.RaiseMenu();
        actions.emplace_back("systems", lesson.Record([&] { lesson.SwitchOnEverySystem(); }));
        lesson.PointBothHands();
        auto [body, bare] = SweepBesideBareLoop(lesson);
        bareMs = bare;
        // The reports below find these two by position, so the skeleton stays first and the body
        // second; further logs go after them.
        details = {{"skeleton", skeleton}, {"body", std::move(body)}};
        if (mode == "details") RecordHandling(lesson, details);
        RecordActions(lesson, actions);
    }
    // Taken only now that the handling logs are in, since growing the vector can move its
    // elements. The headset's log is added after the last use of both references.
    const FrameLog& skeleton = details[0].second;
    const FrameLog& body = details[1].second;

    double worstAction = 0;
    for (const auto& [name, log] : actions) worstAction = std::max(worstAction, log.Worst(&FrameCost::cpuMs));
    Report("frame.draws", body.Worst(&FrameCost::draws));
    Report("frame.triangles", body.Worst(&FrameCost::triangles));
    Report("frame.cpu_ms", body.Median(&FrameCost::cpuMs));
    Report("frame.cpu_p99_ms", body.Percentile(&FrameCost::cpuMs, 0.99));
    Report("frame.cpu_growth", body.Median(&FrameCost::cpuMs) / skeleton.Median(&FrameCost::cpuMs));
    // A body frame of 6 ms beside a bare draw of 4 ms would give 1.5.
    Report("frame.vs_bare", body.Median(&FrameCost::totalMs) / bareMs);
    Report("action.worst_ms", worstAction);
    Report("start.ms", starts[1]);
    Report("memory.peak_mb", PeakMegabytes());
    // A second application, once the first has gone.
    const auto [headset, headsetBareMs] = SweepHeadsetBesideBareLoop();
    Report("headset.vs_bare", headset.Median(&FrameCost::totalMs) / headsetBareMs);
    if (mode != "details") return;
    Report("bare.total_ms", bareMs);
    Report("headset.bare_total_ms", headsetBareMs);
    details.emplace_back("headset", headset);
    ReportDetails(details);
    ReportDetails(actions);
});

} // namespace
} // namespace Bench
