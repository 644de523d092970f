#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "foundation/audio/audio_files.h"

namespace Utils {

/// Plays a scene's music and effects. The static members act on the scene's handler, and do nothing without one.
class AudioHandler final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::AudioSource> ambientAudioSource;
        /// On a node of its own, which is moved to each effect.
        Engine::Ref<Engine::AudioSource> spatialAudioSource;
    };
    explicit AudioHandler(Setup setup) : _setup(std::move(setup)) {}
    static Engine::Ref<AudioHandler> Instance();

    static Engine::Ref<Engine::AudioSource> AmbientAudioSource();
    static Engine::Ref<Engine::AudioSource> SpatialAudioSource();
    static void MuteMusic(bool mute);
    static void MuteSounds(bool mute);
    /// From the beginning, unless muted.
    static void PlayBackgroundMusic();
    static void StopBackgroundMusic();
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);
    static void PlaySpatialSound(AudioFiles name, Engine::Vec3 position);
    static void PlaySpatialSound(Engine::AudioClip::Shared clip, Engine::Vec3 position);
    static void PlayAmbientSound(AudioFiles name);
    static void PlayAmbientSound(Engine::AudioClip::Shared clip);

private:
    void OnFirstFrame() override;

    Setup _setup;
};

} // namespace Utils
