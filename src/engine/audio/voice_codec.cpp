/*
 * Wraps Opus for single frames of speech: the encoder turns 960 samples into a packet, and the
 * decoder turns a packet, or the lack of one, back into 960 samples. Both keep state from frame to
 * frame, so frames have to pass through in order, with DecodeLost standing in for a missing one.
 * The encoder throws on an error, while the decoder, once made, answers a bad packet with a frame
 * all the same.
 */
#include "engine/audio/voice_codec.h"

#include "engine/core/log.h"

#include <opus/opus.h>

#include <stdexcept>

namespace Engine {

VoiceEncoder::VoiceEncoder(int bitsPerSecond) {
    int error = OPUS_OK;
    _encoder = opus_encoder_create(VoiceFormat::SampleRate, 1, OPUS_APPLICATION_VOIP, &error);
    if (error != OPUS_OK) throw std::runtime_error(fmt::format("Cannot compress speech: {}", opus_strerror(error)));
    opus_encoder_ctl(_encoder, OPUS_SET_BITRATE(bitsPerSecond));
    opus_encoder_ctl(_encoder, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
    // A lost packet is then partly made good from the next one.
    opus_encoder_ctl(_encoder, OPUS_SET_PACKET_LOSS_PERC(5));
}

VoiceEncoder::~VoiceEncoder() {
    opus_encoder_destroy(_encoder);
}

std::vector<std::uint8_t> VoiceEncoder::Encode(std::span<const std::int16_t> frame) {
    if (frame.size() != std::size_t(VoiceFormat::FrameSamples))
        throw std::invalid_argument(
            fmt::format("A speech frame has {} samples, not {}", VoiceFormat::FrameSamples, frame.size()));
    // Far more than any frame at the bit rates of speech.
    std::vector<std::uint8_t> packet(1'275);
    const int size = opus_encode(_encoder, frame.data(), VoiceFormat::FrameSamples, packet.data(), int(packet.size()));
    if (size < 0) throw std::runtime_error(fmt::format("Cannot compress speech: {}", opus_strerror(size)));
    // Opus returns the bytes it used, and the rest is cut off. At 16,000 bits per second, a frame
    // of 20 ms takes about 40.
    packet.resize(std::size_t(size));
    return packet;
}

VoiceDecoder::VoiceDecoder() {
    int error = OPUS_OK;
    _decoder = opus_decoder_create(VoiceFormat::SampleRate, 1, &error);
    if (error != OPUS_OK) throw std::runtime_error(fmt::format("Cannot expand speech: {}", opus_strerror(error)));
}

VoiceDecoder::~VoiceDecoder() {
    opus_decoder_destroy(_decoder);
}

std::vector<std::int16_t> VoiceDecoder::Decode(std::span<const std::uint8_t> packet) {
    std::vector<std::int16_t> frame(VoiceFormat::FrameSamples);
    const int samples =
        opus_decode(_decoder, packet.data(), opus_int32(packet.size()), frame.data(), VoiceFormat::FrameSamples, 0);
    // A sound packet of another length is refused too: one of 10 ms would give 480 samples, and
    // the caller counts on 960.
    if (samples == VoiceFormat::FrameSamples) return frame;
    // Warns once for each decoder, so a run of bad packets does not fill the log.
    if (!std::exchange(_warned, true))
        Log::Warning("A speech packet of {} bytes cannot be read ({}); a guess stands in for it", packet.size(),
                     samples < 0 ? opus_strerror(samples) : "not one frame");
    return DecodeLost();
}

std::vector<std::int16_t> VoiceDecoder::DecodeLost() {
    std::vector<std::int16_t> frame(VoiceFormat::FrameSamples);
    // Without a packet, Opus makes up a frame from its state, which also moves that state on by
    // one frame. Should even that fail, the frame is silence.
    if (opus_decode(_decoder, nullptr, 0, frame.data(), VoiceFormat::FrameSamples, 0) != VoiceFormat::FrameSamples)
        std::ranges::fill(frame, 0);
    return frame;
}

} // namespace Engine
