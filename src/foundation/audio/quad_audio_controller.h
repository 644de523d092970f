#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"

namespace Utils {

/// Plays four clips in step, from the four corners of a room.
class QuadAudioController final : public Engine::Component {
public:
    enum class SourcePosition { FrontLeft, FrontRight, BackLeft, BackRight };
    struct Setup {
        /// In the order of `SourcePosition`.
        std::array<Engine::Ref<Engine::AudioSource>, 4> sources;
    };
    explicit QuadAudioController(Setup setup) : _sources(std::move(setup.sources)) {}

    void SetAudioClip(Engine::AudioClip::Shared clip, SourcePosition position);
    void SetLooping(bool loop);
    void SetVolume(float volume);
    void Play();
    void Stop();
    /// Starts the first four. Throws `std::out_of_range` if there are fewer.
    void SetAudioClipList(const std::vector<Engine::AudioClip::Shared>& list, bool loop, float volume);
    Engine::Sequence FadeVolumeSequence(float volume, Engine::Seconds time, Engine::Ease ease);

private:
    std::array<Engine::Ref<Engine::AudioSource>, 4> _sources;
};

} // namespace Utils
