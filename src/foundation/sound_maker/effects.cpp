/*
 * Builds the short sound effects from synthesised notes and noise. `MakeEffect` picks a recipe and
 * its numbers by id; each recipe sizes a `Track`, adds sounds to it and scales the mix to a peak.
 * Times are in seconds, and pitches in semitones, with 69 at 440 Hz.
 */
#include "foundation/sound_maker/sounds.h"
#include "foundation/sound_maker/track.h"

namespace SoundMaker {
namespace {

using Engine::AudioClip;

/// Notes one after another, each ringing on.
AudioClip Chime(std::initializer_list<float> pitches, float spacing, float ring, float peak = 0.3f) {
    // Leaves room for the last note to ring out: four pitches 0.08 s apart with a ring of 0.6 s
    // take 3 * 0.08 + 0.6 = 0.84 s. The list must hold at least one pitch.
    Track track(spacing * float(pitches.size() - 1) + ring);
    float at = 0;
    for (const float pitch : pitches)
        track.Play({.at = std::exchange(at, at + spacing), .length = ring, .pitch = pitch});
    return track.Finish(peak);
}

/// One short note that bends, like a drop of water.
AudioClip Drop(float pitch, float glide, float length, float peak = 0.3f) {
    // The glide is in semitones over the whole length: pitch 67 with a glide of 12 ends an octave
    // higher, at 79.
    return Track(length).Play({.length = length, .pitch = pitch, .glide = glide}).Finish(peak);
}

// Noise that sweeps between two frequencies, joined halfway by a note that ends together with it.
AudioClip Whoosh(float fromHertz, float toHertz, float length, float pitch, float peak = 0.25f) {
    return Track(length)
        .Blow({.length = length, .fromHertz = fromHertz, .toHertz = toHertz})
        .Play({.at = length / 2, .length = length / 2, .pitch = pitch, .gain = 0.5f, .attack = 0.02f})
        .Finish(peak);
}

// Made to repeat: the notes that start at 1.5 s last until 2.75 s, and the track wraps the extra
// 0.75 s round to its beginning, under the first notes' attack. Without decay the level stays
// even.
AudioClip Hum() {
    Track track(2);
    for (const float at : {0.f, 0.5f, 1.f, 1.5f})
        for (const float pitch : {48.f, 55.f})
            track.Play({.at = at, .length = 1.25f, .pitch = pitch, .attack = 0.5f, .decay = 0, .overtone = 0.4f});
    return track.Finish(0.08f);
}

} // namespace

AudioClip MakeEffect(Utils::AudioFiles id) {
    using enum Utils::AudioFiles;
    switch (id) {
    case Error: return Chime({57, 53}, 0.13f, 0.3f, 0.4f);
    case Correct: return Chime({72, 76, 79, 84}, 0.08f, 0.6f, 0.35f);
    case FlySelect: return Drop(84, 2, 0.08f, 0.15f);
    case LanguageSelect: return Chime({79, 84}, 0.06f, 0.25f);
    case KeyboardClick: return Drop(88, -12, 0.035f, 0.22f);
    // Minus and plus play the same two notes in opposite order, just as disassembly and assembly
    // sweep the same range in opposite directions.
    case LayerMinus: return Chime({76, 72}, 0.06f, 0.2f);
    case LayerPlus: return Chime({72, 76}, 0.06f, 0.2f);
    case LayerSelect: return Chime({79}, 0, 0.18f);
    case MenuPopUp: return Drop(67, 12, 0.16f);
    case ItemDisassembly: return Whoosh(300, 2400, 0.45f, 79);
    case ItemAssembly: return Whoosh(2400, 300, 0.45f, 60);
    case ItemReturn1: return Drop(72, -7, 0.16f);
    case ItemReturn2: return Drop(69, -7, 0.16f);
    case ItemPick1: return Drop(64, 7, 0.11f);
    case ItemPick2: return Drop(67, 7, 0.11f);
    case Beep1: return Chime({81}, 0, 0.12f, 0.2f);
    case Beep2: return Chime({84}, 0, 0.12f, 0.2f);
    case Beep3: return Chime({88}, 0, 0.12f, 0.2f);
    case TeleportStart: return Whoosh(200, 900, 0.25f, 60, 0.15f);
    case TeleportLoop: return Hum();
    case TeleportEnd: return Whoosh(1800, 250, 0.3f, 55);
    case Voice: return Chime({67, 74}, 0.1f, 0.35f);
    }
    // A number that matches no case ends here instead of giving a silent clip.
    throw std::out_of_range("id");
}

} // namespace SoundMaker
