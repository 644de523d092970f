#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

using Seconds = std::chrono::duration<float>;
/// Time since the world began.
using Instant = std::chrono::duration<double>;

enum class TimeBase {
    Scaled,   ///< Follows the time scale, so it stands still in a pause.
    Unscaled, ///< Ignores the time scale; a very long frame still counts as a third of a second.
    Real,
};

/// The time of the current world's frame. It moves only between frames.
namespace Time {

inline constexpr Seconds PhysicsStep{0.02f};

/// Scaled seconds since the last frame; inside a physics step, the length of that step.
float Delta();
float UnscaledDelta();
Instant Now(TimeBase base = TimeBase::Scaled);
/// The date and time of day.
std::chrono::system_clock::time_point Wall();
std::int64_t Frame();
float Scale();
void SetScale(float scale);

} // namespace Time
} // namespace Engine
