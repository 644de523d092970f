#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Engine {

/// Plays clips, either everywhere alike or from its node's position. It keeps time by the world's real clock, so it
/// behaves the same with or without a sound device. Disabling it stops it.
class AudioSource final : public Component {
public:
    struct Setup {
        AudioClip::Shared clip;
        float volume = 1;
        bool loop = false;
        bool spatial = false;
        bool playOnEnable = false;
    };
    explicit AudioSource(Setup setup);
    AudioSource();
    ~AudioSource() override;

    const AudioClip::Shared& Clip() const { return _setup.clip; }
    /// Heard from the next `Play`.
    void SetClip(AudioClip::Shared clip) { _setup.clip = std::move(clip); }
    float Volume() const { return _setup.volume; }
    /// From 0 to 1.
    void SetVolume(float volume) { _setup.volume = Clamp01(volume); }
    bool Loop() const { return _setup.loop; }
    void SetLoop(bool loop) { _setup.loop = loop; }
    bool IsSpatial() const { return _setup.spatial; }
    void SetSpatial(bool spatial) { _setup.spatial = spatial; }
    bool IsMuted() const { return _muted; }
    void SetMuted(bool muted) { _muted = muted; }

    /// The source's own clip, from its beginning.
    void Play(Seconds delay = {});
    /// Over whatever is playing.
    void PlayOneShot(AudioClip::Shared clip);
    void Stop();
    void Pause() { _paused = true; }
    void UnPause() { _paused = false; }
    /// Whether anything sounds or waits to, even if muted.
    bool IsPlaying() const { return !_paused && !_voices.empty(); }
    std::vector<AudioClip::Shared> PlayingClips() const;

private:
    struct Voice;
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnLateFrame() override;
    void Start(AudioClip::Shared clip, Seconds delay, bool own);

    Setup _setup;
    std::vector<Voice> _voices;
    Instant _lastFrame{};
    bool _muted = false, _paused = false;
};

Tween TweenVolume(AudioSource& source, float end, Seconds duration);

} // namespace Engine
