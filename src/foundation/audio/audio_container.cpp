/*
 * Fills the table of sounds by name and looks clips up in it.
 */
#include "foundation/audio/audio_container.h"

#include "foundation/application/osmira_application_controller.h"

using namespace Engine;

namespace Utils {

AudioContainer::AudioContainer() {
    // The index doubles as the enumerator's value: 3 stores the clip named "KeyboardClick" under
    // `AudioFiles::KeyboardClick`.
    for (std::size_t id = 0; id < std::size(AudioFileNames); ++id)
        _audioFiles[AudioFiles(id)] = AudioClip::Named(AudioFileNames[id]);
}

Ref<AudioContainer> AudioContainer::Instance() {
    return Located(&OsmiraApplicationController::AudioContainer);
}

AudioClip::Shared AudioContainer::Clip(AudioFiles id) const {
    const auto found = _audioFiles.find(id);
    // An entry that holds a null clip counts as missing too, so both cases reach the warning.
    if (found != _audioFiles.end() && found->second) return found->second;
    Log::Warning("No sound set for {}", ToString(id));
    return nullptr;
}

} // namespace Utils
