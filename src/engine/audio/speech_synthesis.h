#pragma once

#include "engine/audio/audio_clip.h"

namespace Engine {

/// Reads a plain text aloud into a clip, in a language such as "en-US" or "cs". Null if there is nothing to say.
/// It takes a while, so call it on a worker. Throws `std::runtime_error` if the language has no voice here.
AudioClip::Shared SynthesizeSpeech(const std::string& text, const std::string& language);

} // namespace Engine
