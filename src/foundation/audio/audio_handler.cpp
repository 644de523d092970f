/*
 * Drives a scene's two audio sources, one for music and ambient sounds and one that is moved to
 * each spatial effect. The static members look the handler up through `Instance` on each call. On
 * the first frame both volumes fade to their saved settings and the saved mute flags are applied.
 * A sound given by name is first turned into a clip by the scene's `AudioContainer` and then takes
 * the same path as a clip passed in directly.
 */
#include "foundation/audio/audio_handler.h"

#include "foundation/application/osmira_application_controller.h"
#include "foundation/audio/audio_container.h"
#include "foundation/settings/preference_keys.h"
#include "foundation/settings/settings_manager.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Utils {
namespace {

/// A volume that is chosen while the scene still fades in must hold.
void SetVolume(const Ref<AudioSource>& source, float volume) {
    if (!source) return;
    // The running fade has to end first, or its next step would overwrite the volume set below.
    KillTweensOf(*source);
    source->SetVolume(volume);
}

} // namespace

Ref<AudioHandler> AudioHandler::Instance() {
    return Located(&OsmiraApplicationController::AudioHandler);
}

Ref<AudioSource> AudioHandler::AmbientAudioSource() {
    const auto handler = Instance();
    return handler ? handler->_setup.ambientAudioSource : nullptr;
}

// Other components may read this source as well: `TeleportAudioHandler` copies its volume and mute
// state.
Ref<AudioSource> AudioHandler::SpatialAudioSource() {
    const auto handler = Instance();
    return handler ? handler->_setup.spatialAudioSource : nullptr;
}

void AudioHandler::OnFirstFrame() {
    using namespace OsmiraSettings;
    if (const auto& music = _setup.ambientAudioSource) TweenVolume(*music, SettingsManager::MusicVolume().Value(), 1s);
    if (const auto& sounds = _setup.spatialAudioSource)
        TweenVolume(*sounds, SettingsManager::SoundVolume().Value(), 1s);

    // Only a stored 1 counts as muted.
    const bool musicMuted = Prefs().GetInt(PreferenceKeys::MusicMuted) == 1;
    // The mute state must be set before the music is started, because `PlayBackgroundMusic` reads
    // it from the source.
    MuteMusic(musicMuted);
    musicMuted ? StopBackgroundMusic() : PlayBackgroundMusic();
    MuteSounds(Prefs().GetInt(PreferenceKeys::SoundsMuted) == 1);
}

void AudioHandler::MuteMusic(bool mute) {
    if (const auto source = AmbientAudioSource()) source->SetMuted(mute);
}

void AudioHandler::MuteSounds(bool mute) {
    if (const auto source = SpatialAudioSource()) source->SetMuted(mute);
}

void AudioHandler::PlayBackgroundMusic() {
    // `MuteMusic(false)` does not call this, so whoever unmutes music that was skipped here has to
    // ask for it again.
    if (const auto source = AmbientAudioSource(); source && !source->IsMuted()) source->Play();
}

void AudioHandler::StopBackgroundMusic() {
    if (const auto source = AmbientAudioSource()) source->Stop();
}

void AudioHandler::SetMusicVolume(float volume) {
    SetVolume(AmbientAudioSource(), volume);
}

void AudioHandler::SetSoundVolume(float volume) {
    SetVolume(SpatialAudioSource(), volume);
}

void AudioHandler::PlaySpatialSound(AudioFiles name, Vec3 position) {
    if (const auto sounds = AudioContainer::Instance()) PlaySpatialSound(sounds->Clip(name), position);
}

void AudioHandler::PlaySpatialSound(AudioClip::Shared clip, Vec3 position) {
    const auto source = SpatialAudioSource();
    // `Clip` gives null for a sound that is not set, after its own warning; such a call ends here,
    // before the node is moved.
    if (!source || !clip) return;
    // The node is moved first, so that the clip starts at its new place.
    source->GetNode().SetPosition(position);
    source->PlayOneShot(std::move(clip));
}

void AudioHandler::PlayAmbientSound(AudioFiles name) {
    if (const auto sounds = AudioContainer::Instance()) PlayAmbientSound(sounds->Clip(name));
}

void AudioHandler::PlayAmbientSound(AudioClip::Shared clip) {
    if (const auto source = AmbientAudioSource()) source->PlayOneShot(std::move(clip));
}

} // namespace Utils
