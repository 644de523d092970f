/*
 * Writes each effect, and then the music, as WAV files into the folder given as the only argument.
 */
#include "foundation/sound_maker/sounds.h"

int main(int argc, char** argv) try {
    if (argc != 2) throw std::invalid_argument("Usage: osmira-sounds FOLDER");
    const Engine::Path folder = argv[1];
    for (std::size_t index = 0; index < std::size(Utils::AudioFileNames); ++index) {
        // Positions in the array of names serve as ids, so the enumerators must count from 0 in
        // the same order.
        const auto id = Utils::AudioFiles(index);
        SoundMaker::MakeEffect(id).Write(folder / (ToString(id) + ".wav"));
    }
    SoundMaker::MakeMusic().Write(folder / "Music.wav");
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
