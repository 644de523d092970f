#include "app/lesson.h"
#include "app/missing_atlas.h"
#include "suite.h"

namespace Bench {
namespace {

/// The whole frame at a desk, with the menu and the monitor open and the mouse moving over the body.
const Suite Window("window", [](auto) {
    MentionMissingAtlas();
    Lesson lesson(Engine::Device::Kind::Window);
    const auto report = [&](std::string_view name) {
        lesson.Do({"move mouse to 640 560"});
        const FrameLog log = lesson.Record([&] { lesson.Do({"move mouse to 620 160 over 1.5"}); });
        Report(name, log.Median(&FrameCost::totalMs));
    };
    report("window.skeleton_ms");
    lesson.Record([&] { lesson.SwitchOnEverySystem(); });
    report("window.body_ms");
});

} // namespace
} // namespace Bench
