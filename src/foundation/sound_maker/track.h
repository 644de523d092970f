#pragma once

#include "engine/audio/audio_clip.h"

namespace SoundMaker {

/// A soft tone that rises and then dies away. Times are in seconds, and pitches in MIDI numbers (69 is concert A).
struct Note {
    float at = 0, length = 0.2f;
    float pitch = 69;
    float glide = 0; ///< Semitones, over its length.
    float gain = 1;
    float attack = 0.004f;
    float decay = 5;        ///< How many times it falls by e over its length.
    float overtone = 0.15f; ///< The share of the octave above.
};

/// A breath of air, whose centre sweeps between two frequencies.
struct Breath {
    float at = 0, length = 0.3f;
    float fromHertz = 400, toHertz = 2000;
    float gain = 1;
};

/// A sound under construction. What runs over its end comes in again at the start, so that it can loop without a seam.
class Track {
public:
    explicit Track(float length, int sampleRate = 44'100);

    Track& Play(const Note& note);
    Track& Blow(const Breath& breath);
    /// With its loudest sample at `peak`, out of 1.
    Engine::AudioClip Finish(float peak) const;

private:
    std::size_t Count(float seconds) const { return std::size_t(seconds * float(_sampleRate)); }

    int _sampleRate;
    std::vector<float> _samples;
};

} // namespace SoundMaker
