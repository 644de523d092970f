/*
 * Advances a clamped time while playing and hands it to the tracks, with the wrap mode deciding
 * what happens at the end. State changes are stored before their notification goes out, so a
 * subscriber sees the new state.
 */
#include "engine/animation/sequence_player.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

SequencePlayer::SequencePlayer(Setup setup) : _setup(std::move(setup)) {
    if (_setup.duration < Seconds(0)) throw std::invalid_argument("A timeline cannot last less than nothing");
}

void SequencePlayer::SetTime(Seconds time) {
    _time = std::clamp(time, Seconds(0), _setup.duration);
    Pose();
}

void SequencePlayer::Play() {
    _state = State::Playing;
    Pose();
    _played.OnNext();
}

void SequencePlayer::Pause() {
    if (_state != State::Playing) return;
    _state = State::Paused;
    _paused.OnNext();
}

void SequencePlayer::Stop() {
    if (_state == State::Stopped) return;
    _state = State::Stopped;
    // The tracks are not posed again, so what they moved stays where it was.
    _time = {};
    _stopped.OnNext();
}

void SequencePlayer::OnFrame() {
    if (_state != State::Playing) return;
    Seconds time = _time + Seconds(Time::Delta());
    if (time < _setup.duration) {
        SetTime(time);
        return;
    }
    switch (_setup.wrapMode) {
    case WrapMode::Hold: SetTime(_setup.duration); break;
    case WrapMode::Loop:
        // Keeps the overshoot: 5.5 seconds into a loop of 5 goes on at 0.5. A zero duration is
        // kept from `fmod`, which would give NaN.
        SetTime(_setup.duration > Seconds(0) ? Seconds(std::fmod(time.count(), _setup.duration.count())) : Seconds(0));
        break;
    case WrapMode::None:
        SetTime(_setup.duration); // The last pose is shown once before it stops.
        Stop();
        break;
    }
}

void SequencePlayer::Pose() {
    for (const auto& track : _setup.tracks) track(_time);
}

} // namespace Engine
