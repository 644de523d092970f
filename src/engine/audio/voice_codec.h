#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct OpusEncoder;
struct OpusDecoder;

namespace Engine {

/// Speech as it travels: one channel at 48 kHz, in frames of 20 ms.
namespace VoiceFormat {
constexpr int SampleRate = 48'000;
constexpr int FrameSamples = SampleRate / 50;
} // namespace VoiceFormat

/// Compresses speech, one frame at a time, for one speaker. Not for more than one thread at once.
class VoiceEncoder {
public:
    /// `bitsPerSecond` is what the compressed stream aims at.
    explicit VoiceEncoder(int bitsPerSecond = 16'000);
    ~VoiceEncoder();
    VoiceEncoder(const VoiceEncoder&) = delete;
    VoiceEncoder& operator=(const VoiceEncoder&) = delete;

    /// One frame of `VoiceFormat::FrameSamples` samples.
    std::vector<std::uint8_t> Encode(std::span<const std::int16_t> frame);

private:
    OpusEncoder* _encoder = nullptr;
};

/// Expands one speaker's frames again, and fills a frame that never came with a guess from those before it.
class VoiceDecoder {
public:
    VoiceDecoder();
    ~VoiceDecoder();
    VoiceDecoder(const VoiceDecoder&) = delete;
    VoiceDecoder& operator=(const VoiceDecoder&) = delete;

    /// A frame of `VoiceFormat::FrameSamples` samples; a damaged packet gives the guess, with a warning.
    std::vector<std::int16_t> Decode(std::span<const std::uint8_t> packet);
    std::vector<std::int16_t> DecodeLost();

private:
    OpusDecoder* _decoder = nullptr;
    bool _warned = false;
};

} // namespace Engine
