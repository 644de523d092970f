/*
 * Loads, holds and saves clips as WAV files of one exact form. Read and Write share WaveHeader:
 * Write fills one in for its samples, and Read accepts a file only if its header equals the one
 * that Write would have made. Named keeps what it has read in a table held as a service, so that
 * one sound is shared by whoever asks for it.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <bit>
#include <cstring>

namespace Engine {
namespace {

// WAV numbers are little-endian, and both header and samples are copied as raw memory, with no
// swapping of bytes.
static_assert(std::endian::native == std::endian::little);

/// The canonical header of a WAV file with one channel of 16 bits.
struct WaveHeader {
    std::array<char, 4> riff{'R', 'I', 'F', 'F'};
    std::uint32_t riffSize;
    std::array<char, 8> waveFormat{'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    std::uint32_t formatSize = 16;
    std::uint16_t pcm = 1, channels = 1;
    std::uint32_t sampleRate, bytesPerSecond;
    std::uint16_t bytesPerSample = 2, bits = 16;
    std::array<char, 4> data{'d', 'a', 't', 'a'};
    std::uint32_t dataSize;

    static WaveHeader For(std::size_t samples, std::uint32_t rate) {
        const auto size = std::uint32_t(samples * 2);
        // The RIFF size counts all that follows its own field, so 44 - 8 = 36 bytes of header and
        // then the samples. For 1,000 samples at 48,000 a second, `size` is 2,000, the RIFF size
        // 2,036 and the bytes per second 96,000.
        return {.riffSize = 36 + size, .sampleRate = rate, .bytesPerSecond = rate * 2, .dataSize = size};
    }
    bool operator==(const WaveHeader&) const = default;
};
// Padding between the fields would shift everything after it in the file.
static_assert(sizeof(WaveHeader) == 44);

struct NamedClips {
    std::map<std::string, AudioClip::Shared> byName;
};

} // namespace

AudioClip::AudioClip(std::vector<std::int16_t> samples, int sampleRate)
    : _samples(std::move(samples)), _sampleRate(sampleRate) {
    if (sampleRate <= 0) throw std::invalid_argument("A clip needs a positive sample rate");
}

AudioClip::Shared AudioClip::Read(const Path& file) {
    const Bytes bytes = ReadBytes(file);
    WaveHeader header{};
    if (bytes.size() <= sizeof header) throw FileError(file, "holds no sound");
    std::memcpy(&header, bytes.data(), sizeof header);

    std::vector<std::int16_t> samples((bytes.size() - sizeof header) / 2);
    // The count of samples comes from the file's length, so a header that claims more or less than
    // is there does not match, and the copy below stays within both buffers. A rate too large for
    // an int turns negative in the cast and is refused too.
    if (header != WaveHeader::For(samples.size(), header.sampleRate) || int(header.sampleRate) <= 0)
        throw FileError(file, "is not a plain WAV file of one channel and 16 bits");
    std::memcpy(samples.data(), bytes.data() + sizeof header, header.dataSize);
    return std::make_shared<AudioClip>(std::move(samples), int(header.sampleRate));
}

AudioClip::Shared AudioClip::Named(const std::string& name) {
    const auto [entry, added] = Service<NamedClips>().byName.try_emplace(name);
    try {
        // If reading fails, the entry stays in the table as null. Later calls then find it, and
        // neither read the file nor warn again.
        if (added) entry->second = Read(Folders::Share() / "sounds" / (name + ".wav"));
    } catch (const FileError& error) {
        Log::Warning("{}", error.what());
    }
    return entry->second;
}

void AudioClip::Write(const Path& file) const {
    const auto header = WaveHeader::For(_samples.size(), std::uint32_t(_sampleRate));
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(_samples.data()), header.dataSize);
    ReplaceFile(file, bytes);
}

} // namespace Engine
