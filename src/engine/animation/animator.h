#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

/// Plays a clip on some nodes, from the moment it is enabled, at `Speed()` times its parameter "Speed": the first one,
/// or the named state that `Play` chose.
class Animator final : public Component {
public:
    struct Setup {
        std::shared_ptr<const AnimationClip> clip; ///< May be empty when there are states.
        std::vector<Ref<Node>> targets;
        std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> states;
    };
    explicit Animator(Setup setup);

    const AnimationClip& Clip() const { return *_clip; }
    /// Enables it and plays that state's clip from its start. Throws for a state it does not have.
    void Play(std::string_view state);
    /// The state that `Play` chose last, or empty while it plays its first clip.
    const std::string& State() const { return _state; }
    /// Negative plays backwards, and 0 pauses.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    /// 0 at the clip's start and 1 at its end. A clip that loops wraps it; for another it is not clamped, and beyond
    /// them the end poses hold.
    float NormalizedTime() const { return _time; }
    /// Takes the pose at once, at any speed.
    void Seek(float normalizedTime);

    /// Parameters start at 0, and "Speed" at 1. Only "Speed" bears on the playback.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
    void SetTrigger(std::string_view name) { SetBool(name, true); }

private:
    void OnEnable() override { Seek(_time); }
    void OnFrame() override;

    Setup _setup;
    std::shared_ptr<const AnimationClip> _clip;
    std::string _state;
    float _speed = 1, _time = 0;
    std::map<std::string, float, std::less<>> _parameters{{"Speed", 1}};
};

} // namespace Engine
