/*
 * Composes a loop of six bars of eight seconds, 48 s in all. Each bar lays a slow chord under a
 * melody of three notes, and sounds that outlast the final bar wrap round into the first.
 */
#include "foundation/sound_maker/sounds.h"
#include "foundation/sound_maker/track.h"

namespace SoundMaker {

Engine::AudioClip MakeMusic() {
    struct Bar {
        std::array<float, 4> chord;
        std::array<float, 3> melody;
    };
    // The highest pitch, 79, is about 784 Hz, and its overtone twice that, far below half the
    // sample rate.
    constexpr Bar bars[] = {
        {{48, 55, 62, 64}, {76, 79, 74}}, {{45, 52, 60, 67}, {72, 76, 71}}, {{41, 53, 60, 64}, {69, 72, 79}},
        {{43, 55, 60, 62}, {74, 72, 67}}, {{50, 57, 60, 65}, {77, 76, 72}}, {{43, 55, 59, 62}, {74, 71, 67}},
    };
    constexpr float BarLength = 8;

    // Nothing in it is high, so a low sample rate will do.
    Track track(BarLength * std::size(bars), 11'025);
    float start = 0;
    for (const Bar& bar : bars) {
        // Each chord lasts 11.2 s, so its last 3.2 s fade beneath the next chord's attack of 3 s.
        for (const float pitch : bar.chord)
            track.Play({.at = start,
                        .length = BarLength * 1.4f,
                        .pitch = pitch,
                        .attack = 3,
                        .decay = 0.4f,
                        .overtone = 0.25f});
        // The melody enters at 2, 3.75 and 5.5 s into the bar, once the chord has nearly swelled.
        float at = start + 2;
        for (const float pitch : bar.melody) {
            track.Play({.at = at, .length = 3.5f, .pitch = pitch, .gain = 0.9f, .attack = 0.02f});
            track.Play({.at = at + 0.45f, .length = 3, .pitch = pitch, .gain = 0.25f, .attack = 0.05f}); // Its echo.
            at += 1.75f;
        }
        start += BarLength;
    }
    return track.Finish(0.12f);
}

} // namespace SoundMaker
