#pragma once

#include <vector>

namespace Engine {
class Application;
}

namespace Bench {

/// What one frame cost.
struct FrameCost {
    double cpuMs;    ///< The main thread's processor time, outside the GL driver.
    double totalMs;  ///< By the clock on the wall, until the picture was finished.
    double driverMs; ///< The main thread's processor time inside the driver.
    double draws, triangles;

    /// Steps the application and draws it.
    static FrameCost OfNextFrame(Engine::Application& application);
};

/// The frames of one stretch of use.
struct FrameLog {
    using Measure = double FrameCost::*;

    /// The least value that this share of the frames stays within.
    double Percentile(Measure measure, double share) const;
    double Median(Measure measure) const { return Percentile(measure, 0.5); }
    double Worst(Measure measure) const { return Percentile(measure, 1); }

    std::vector<FrameCost> frames;
};

} // namespace Bench
