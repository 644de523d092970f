/*
 * Treats four audio sources as one: looping, volume, start and stop go to each in turn, while
 * clips are assigned by index, with `SourcePosition` serving as that index.
 */
#include "foundation/audio/quad_audio_controller.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Utils {

void QuadAudioController::SetAudioClip(AudioClip::Shared clip, SourcePosition position) {
    // Valid positions are 0 to 3. The cast makes a negative value huge, so one test covers both
    // ends.
    if (std::size_t(position) >= _sources.size()) throw std::out_of_range("position");
    _sources[std::size_t(position)]->SetClip(std::move(clip));
}

void QuadAudioController::SetLooping(bool loop) {
    for (const auto& source : _sources) source->SetLoop(loop);
}

void QuadAudioController::SetVolume(float volume) {
    for (const auto& source : _sources) source->SetVolume(volume);
}

void QuadAudioController::Play() {
    for (const auto& source : _sources) source->Play();
}

void QuadAudioController::Stop() {
    for (const auto& source : _sources) source->Stop();
}

void QuadAudioController::SetAudioClipList(const std::vector<AudioClip::Shared>& list, bool loop, float volume) {
    // Tested before a source is touched, so a list that is too short leaves the present clips in
    // place. Of five clips, the fifth is ignored.
    if (list.size() < _sources.size()) throw std::out_of_range("list");
    for (std::size_t i = 0; i < _sources.size(); ++i) _sources[i]->SetClip(list[i]);
    SetLooping(loop);
    SetVolume(volume);
    // Comes last, so that the sources start with the new clips, looping and volume.
    Play();
}

Sequence QuadAudioController::FadeVolumeSequence(float volume, Seconds time, Ease ease) {
    const Sequence fades(*this);
    // Each fade is inserted at 0 s, so the four run side by side and the whole lasts `time`, not
    // four times that.
    for (const auto& source : _sources) fades.Insert(0s, TweenVolume(*source, volume, time).SetEase(ease));
    return fades;
}

} // namespace Utils
