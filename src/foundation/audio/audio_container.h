#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/node.h"
#include "foundation/audio/audio_files.h"

namespace Utils {

using AudioFilesDictionary = std::map<AudioFiles, Engine::AudioClip::Shared>;

/// A scene's table of sound effects.
class AudioContainer final : public Engine::Component {
public:
    /// With the program's own clips.
    AudioContainer();
    explicit AudioContainer(AudioFilesDictionary audioFiles) : _audioFiles(std::move(audioFiles)) {}
    static Engine::Ref<AudioContainer> Instance();

    /// Null, with a warning, if the table has none.
    Engine::AudioClip::Shared Clip(AudioFiles id) const;

private:
    AudioFilesDictionary _audioFiles;
};

} // namespace Utils
