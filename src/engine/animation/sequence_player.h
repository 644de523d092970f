#pragma once

#include "engine/core/time.h"
#include "engine/reactive/subject.h"
#include "engine/scene/component.h"

#include <functional>
#include <vector>

namespace Engine {

/// Plays a timeline: tracks that each pose something for a time between 0 and the duration. Owned by its node; a
/// lesson's sequence of tasks waits on its notifications.
class SequencePlayer final : public Component {
public:
    enum class WrapMode {
        None, ///< At the end it stops, and its time goes back to 0.
        Hold, ///< At the end it keeps the last pose, and goes on playing there.
        Loop,
    };
    enum class State { Stopped, Playing, Paused };
    struct Setup {
        Seconds duration{};
        WrapMode wrapMode = WrapMode::None;
        /// Each is given the time whenever it moves.
        std::vector<std::function<void(Seconds)>> tracks;
    };
    explicit SequencePlayer(Setup setup);

    Seconds Duration() const { return _setup.duration; }
    Seconds Time() const { return _time; }
    /// Poses the tracks at once, clamped to the duration.
    void SetTime(Seconds time);
    WrapMode GetWrapMode() const { return _setup.wrapMode; }
    void SetWrapMode(WrapMode mode) { _setup.wrapMode = mode; }
    State GetState() const { return _state; }

    /// From where it stands, or resumes a pause. Raises `Played` each time, even when it was playing.
    void Play();
    /// Keeps the time. Does nothing unless it plays.
    void Pause();
    /// Back to 0. Does nothing when it is stopped.
    void Stop();

    Observable<> Played() const { return _played; }
    Observable<> Paused() const { return _paused; }
    Observable<> Stopped() const { return _stopped; }

private:
    void OnFrame() override;
    void OnDisable() override { Stop(); }
    void Pose();

    Setup _setup;
    Seconds _time{};
    State _state = State::Stopped;
    Subject<> _played, _paused, _stopped;
};

} // namespace Engine
