#pragma once

#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Services {

/// The datagrams of speech between a participant and the voice service. Each is enciphered and sealed with the
/// participant's own key, which only the two of them know: from a participant it names the sender, and to one it names
/// the speaker, and nobody else hears what it says.
///
/// kind (uint8), participant (uint32), channel (uint32), sequence (uint32); then, enciphered with ChaCha20 whose nonce
/// is participant, channel and sequence, where the speaker is for placed speech (three floats, in metres) and the
/// compressed frame; and the first 8 bytes of HMAC-SHA256 over all before them. Cipher and seal each take a key of
/// their own, the HMAC-SHA256 of "speech" or "seal" under the participant's. Numbers are little-endian.
struct VoicePacket {
    enum class Kind : std::uint8_t {
        Speech = 1,
        /// Says where the participant is reached, before it speaks and while it is silent.
        Hello = 2,
        /// Speech with where the speaker is.
        PlacedSpeech = 3,
    };
    using Key = std::array<std::uint8_t, 32>;

    Kind kind = Kind::Speech;
    std::uint32_t participant = 0, channel = 0, sequence = 0;
    std::vector<std::uint8_t> frame;
    /// Only in placed speech.
    Engine::Vec3 position{};

    /// A frame of speech is far smaller; anything larger is no packet of ours.
    static constexpr std::size_t MostBytes = 1'400;

    std::vector<std::uint8_t> Seal(const Key& key) const;
    /// The participant that a datagram claims to come from or to, before its seal is checked.
    static std::optional<std::uint32_t> ParticipantOf(std::span<const std::uint8_t> datagram);
    /// None when it is malformed, or not sealed with `key`.
    static std::optional<VoicePacket> Open(std::span<const std::uint8_t> datagram, const Key& key);
    bool IsSpeech() const { return kind != Kind::Hello; }
};

/// A key from the system's random numbers.
VoicePacket::Key RandomVoiceKey();

} // namespace Services
