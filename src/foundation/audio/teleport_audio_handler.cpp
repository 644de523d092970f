/*
 * Sets up and plays the sound of the teleport arc: the opening clip as a one-shot, and the loop on
 * the same source.
 */
#include "foundation/audio/teleport_audio_handler.h"

#include "foundation/audio/audio_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Utils {

void TeleportAudioHandler::Build(Node& node) {
    auto& source = node.Add<AudioSource>(
        {.clip = AudioClip::Named(ToString(AudioFiles::TeleportLoop)), .loop = true, .spatial = true});
    node.Add<TeleportAudioHandler>(
        {.audioSource = source, .teleportStart = AudioClip::Named(ToString(AudioFiles::TeleportStart))});
}

void TeleportAudioHandler::OnEnable() {
    AudioSource& source = *_setup.audioSource;
    // Copied at each switching on, so a change made while the arc is showing is heard the next
    // time. Without a scene source, the present values stay.
    if (const auto effects = AudioHandler::SpatialAudioSource()) {
        source.SetVolume(effects->Volume());
        source.SetMuted(effects->IsMuted());
    }
    source.PlayOneShot(_setup.teleportStart);
    // The loop is delayed by the opening's length, so an opening of 0.4 s puts it 0.4 s later;
    // with no opening it starts at once.
    source.Play(_setup.teleportStart ? _setup.teleportStart->Length() : 0s);
}

} // namespace Utils
