/*
 * Turns one step and draw of the application into a FrameCost, and picks order statistics from a
 * log of them. Processor time and wall time are measured side by side.
 */
#include "app/frame_log.h"

#include "apps/drive/driver.h"
#include "engine/core/thread_time.h"
#include "engine/render/graphics.h"

#include <algorithm>

namespace Bench {

using namespace Engine;

FrameCost FrameCost::OfNextFrame(Application& application) {
    using Milliseconds = std::chrono::duration<double, std::milli>;
    const auto start = std::chrono::steady_clock::now();
    const auto beforeStep = ThreadTime();
    application.Step(Drive::Driver::FrameTime);
    const auto step = ThreadTime() - beforeStep;
    application.Draw();
    const RenderStatistics& drawing = Service<Graphics>().Statistics();
    // The step's thread time plus the drawing's, less what the driver took.
    return {.cpuMs = Milliseconds(step + drawing.time - drawing.driverTime).count(),
            .totalMs = Milliseconds(std::chrono::steady_clock::now() - start).count(),
            .driverMs = Milliseconds(drawing.driverTime).count(),
            .draws = double(drawing.draws),
            .triangles = double(drawing.triangles)};
}

double FrameLog::Percentile(Measure measure, double share) const {
    std::vector<double> values;
    for (const FrameCost& frame : frames) values.push_back(frame.*measure);
    std::ranges::sort(values);
    // The nearest rank: of 200 frames, 0.99 gives index 198 - 1 = 197, the third largest. An empty
    // log throws std::out_of_range.
    return values.at(std::size_t(std::ceil(share * double(values.size()))) - 1);
}

} // namespace Bench
