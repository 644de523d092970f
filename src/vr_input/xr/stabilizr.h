#pragma once

#include "engine/scene/node.h"
#include "engine/tasks/task.h"

#include <deque>

namespace Stabilizr {

/// Calms the jitter of a tracked node, which a long ray would magnify. It leaves a stand-in under the tracked parent,
/// moves out beside it, and follows the stand-in smoothly. Does nothing unless the input settings ask for it.
class Stabilizr final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> neighbor;           ///< The node moves under this one's parent, which is not tracked.
        Engine::Ref<Engine::Node> stabilizationPoint; ///< Somewhere ahead, on which the node may keep its aim.
        std::size_t bufferMaxCount = 4;
        bool usePreviousOrientation = true;
        bool useEndPoint = true;
    };
    explicit Stabilizr(Setup setup) : _setup(std::move(setup)) {}

    void PrepareController();
    void ResetController();
    /// Resets a frame from now, if this is disabled by then.
    Engine::Task<> ResetControllerAsync();

    /// What share of a turn of `distance` degrees to make in a frame of `timeSlice` seconds.
    static float CalculateStabilizedLerp(float distance, float timeSlice);

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    Engine::Vec3 StabilizedPosition(Engine::Vec3 tracked);
    Engine::Quat StabilizedRotation(Engine::Quat tracked, Engine::Vec3 position) const;

    Setup _setup;
    Engine::Ref<Engine::Node> _followSource;
    std::string _originalName;
    Engine::Pose _originalLocalPose;
    std::deque<Engine::Vec3> _buffer;
};

} // namespace Stabilizr
