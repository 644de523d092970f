#pragma once

#include "engine/audio/audio_clip.h"
#include "foundation/audio/audio_files.h"

/// Every sound of the program, made from numbers when it is built. All are in C major, so that they agree.
namespace SoundMaker {

Engine::AudioClip MakeEffect(Utils::AudioFiles id);
/// A quiet loop to study by.
Engine::AudioClip MakeMusic();

} // namespace SoundMaker
