/*
 * Moves a normalized time forward each frame and poses the target nodes from the clip's tracks at
 * that time. Playing a state, enabling and frame updates all pass through the same seek, so the
 * stored time and the pose change together. Parameters are a map of floats, of which the frame
 * update reads one as a factor on the speed.
 */
#include "engine/animation/animator.h"

#include "engine/scene/node.h"

#include <cmath>

namespace Engine {

Animator::Animator(Setup setup) : _setup(std::move(setup)) {
    // With no clip of its own it starts with the state whose name sorts first.
    _clip = _setup.clip ? _setup.clip : _setup.states.empty() ? nullptr : _setup.states.begin()->second;
    if (!_clip) throw std::invalid_argument("An animator needs a clip");
    for (const auto& [name, clip] : _setup.states)
        if (!clip) throw std::invalid_argument("The animator's state \"" + name + "\" has no clip");
}

void Animator::Play(std::string_view state) {
    const auto found = _setup.states.find(state);
    if (found == _setup.states.end())
        throw std::invalid_argument("The animator on \"" + GetNode().Name() + "\" has no state \"" +
                                    std::string(state) + "\"");
    _clip = found->second;
    _state = found->first;
    // Before enabling, because `OnEnable` seeks to the stored time, which would still be the old
    // one.
    Seek(0);
    SetEnabled(true);
}

void Animator::Seek(float normalizedTime) {
    _time = normalizedTime;
    for (const AnimationTrack& track : Clip().tracks) {
        const Ref<Node>& node = _setup.targets.at(track.node);
        // A target that is gone is skipped, and the other tracks still play.
        if (!node) continue;
        const Vec4 value = track.Sample(_time * Clip().length.count());
        switch (track.property) {
        case AnimationTrack::Property::Position: node->SetLocalPosition(value); break;
        case AnimationTrack::Property::Rotation:
            node->SetLocalRotation(glm::normalize(Quat(value.w, Vec3(value))));
            break;
        case AnimationTrack::Property::Scale: node->SetLocalScale(Vec3(value)); break;
        }
    }
}

void Animator::OnFrame() {
    const float seconds = Time::Delta() * _speed * GetFloat("Speed");
    if (seconds == 0 || Clip().length.count() <= 0) return;
    const float time = _time + seconds / Clip().length.count();
    // Subtracting the floor wraps both ways: 1.25 becomes 0.25, and -0.25 becomes 0.75 when
    // playing backwards.
    Seek(Clip().loops ? time - std::floor(time) : time);
}

float Animator::GetFloat(std::string_view name) const {
    const auto found = _parameters.find(name);
    return found != _parameters.end() ? found->second : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    _parameters[std::string(name)] = value;
}

} // namespace Engine
