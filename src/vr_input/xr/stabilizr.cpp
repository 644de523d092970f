#include "vr_input/xr/stabilizr.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"
#include "vr_input/settings/input_settings.h"

#include <numeric>

using namespace Engine;

namespace Stabilizr {
namespace {

/// A turn or a move as large as these is meant, and is followed at once.
constexpr float AngleStabilization = 4, MoveThreshold = 0.007f;
constexpr float TunedFrameTime = 1.f / 90;

} // namespace

void Stabilizr::OnFirstFrame() {
    if (!InputSettings::Instance().UseStabilization()) return SetEnabled(false);
    if (!_setup.neighbor) return Log::Warning("Stabilization disabled due missing neighbour reference");
    PrepareController();
}

void Stabilizr::PrepareController() {
    // Undoes an earlier setup first, or the moved node's name and pose would be recorded as the
    // originals.
    ResetController();
    Node& node = GetNode();
    _originalName = node.Name();
    _originalLocalPose = {node.LocalPosition(), node.LocalRotation()};
    _followSource = NewNode(_originalName + "_following");
    _followSource->SetParent(node.Parent(), Keep::LocalPose);
    _followSource->SetLocalPosition(_originalLocalPose.position).SetLocalRotation(_originalLocalPose.rotation);
    node.SetParent(_setup.neighbor->Parent());
    node.SetName(fmt::format("{} ({})", _originalName, _setup.neighbor->Name()));
}

void Stabilizr::ResetController() {
    if (!_followSource) return;
    Node& node = GetNode();
    node.SetParent(_followSource->Parent());
    node.SetLocalPosition(_originalLocalPose.position).SetLocalRotation(_originalLocalPose.rotation);
    node.SetName(_originalName);
    std::exchange(_followSource, nullptr)->Destroy();
}

Task<> Stabilizr::ResetControllerAsync() {
    co_await NextFrame();
    if (!IsEnabled()) ResetController();
    co_await NextFrame();
}

void Stabilizr::OnLateFrame() {
    if (!_followSource) return;
    const Vec3 position = StabilizedPosition(_followSource->Position());
    // The rotation is worked out while the node still has last frame's pose; `SetPose` replaces it
    // afterwards.
    GetNode().SetPose({position, StabilizedRotation(_followSource->Rotation(), position)});
}

Vec3 Stabilizr::StabilizedPosition(Vec3 tracked) {
    _buffer.push_back(tracked);
    const Vec3 mean = std::accumulate(_buffer.begin(), _buffer.end(), Vec3()) / float(_buffer.size());
    // With a maximum of 4, the mean covers up to 4 positions, and the oldest is dropped to leave 3
    // for the next frame.
    if (_buffer.size() >= _setup.bufferMaxCount) _buffer.pop_front();
    return glm::distance(mean, GetNode().Position()) < MoveThreshold ? mean : tracked;
}

Quat Stabilizr::StabilizedRotation(Quat tracked, Vec3 position) const {
    Quat from = GetNode().Rotation();
    // 180 is the widest angle there is, so any nearer aim at the point wins; with no aim either,
    // the share is 1 and the tracked rotation is taken as it is.
    float angle = _setup.usePreviousOrientation ? Angle(from, tracked) : 180;
    if (_setup.useEndPoint && _setup.stabilizationPoint && _setup.stabilizationPoint->Position() != position) {
        const Quat aimed = LookRotation(_setup.stabilizationPoint->Position() - position, GetNode().Up());
        if (const float aimedAngle = Angle(aimed, tracked); aimedAngle < angle) {
            from = aimed;
            angle = aimedAngle;
        }
    }
    return Slerp(from, tracked, CalculateStabilizedLerp(angle, Time::Delta()));
}

float Stabilizr::CalculateStabilizedLerp(float distance, float timeSlice) {
    const float share = distance / AngleStabilization;
    if (share >= 1 || share <= 0) return Clamp01(share);
    // A slow frame also does the work of up to two further frames of the tuned length.
    const float frames = timeSlice / TunedFrameTime, further = share - share * share;
    // A turn of 2 degrees has a share of 0.5 and a further part of 0.25: a frame of 1/90 s makes
    // 0.5 of it, one of 2/90 s 0.75, and one of 3/90 s or longer 0.8125.
    return share * Clamp01(frames) + further * Clamp01(frames - 1) + further * further * Clamp01(frames - 2);
}

} // namespace Stabilizr
