#include "services/voice/voice_packet.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <bit>
#include <cmath>
#include <stdexcept>

namespace Services {
namespace {

constexpr std::size_t HeaderBytes = 13, TagBytes = 8;

void PutNumber(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(value >> shift));
}

std::uint32_t GetNumber(std::span<const std::uint8_t> bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

std::array<std::uint8_t, 32> Tag(std::span<const std::uint8_t> bytes, const VoicePacket::Key& key) {
    std::array<std::uint8_t, 32> tag{};
    unsigned size = 0;
    if (!HMAC(EVP_sha256(), key.data(), int(key.size()), bytes.data(), bytes.size(), tag.data(), &size))
        throw std::runtime_error("Cannot seal a voice packet");
    return tag;
}

} // namespace

std::vector<std::uint8_t> VoicePacket::Seal(const Key& key) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(HeaderBytes + frame.size() + TagBytes);
    bytes.push_back(std::uint8_t(kind));
    PutNumber(bytes, participant);
    PutNumber(bytes, channel);
    PutNumber(bytes, sequence);
    if (kind == Kind::PlacedSpeech)
        for (int axis = 0; axis < 3; ++axis) PutNumber(bytes, std::bit_cast<std::uint32_t>(position[axis]));
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    const auto tag = Tag(bytes, key);
    bytes.insert(bytes.end(), tag.begin(), tag.begin() + TagBytes);
    return bytes;
}

std::optional<std::uint32_t> VoicePacket::ParticipantOf(std::span<const std::uint8_t> datagram) {
    if (datagram.size() < HeaderBytes + TagBytes || datagram.size() > MostBytes) return std::nullopt;
    return GetNumber(datagram.subspan(1));
}

std::optional<VoicePacket> VoicePacket::Open(std::span<const std::uint8_t> datagram, const Key& key) {
    if (!ParticipantOf(datagram)) return std::nullopt;
    const auto kind = Kind(datagram[0]);
    if (kind != Kind::Speech && kind != Kind::Hello && kind != Kind::PlacedSpeech) return std::nullopt;
    const auto sealed = datagram.first(datagram.size() - TagBytes);
    const std::size_t placeBytes = kind == Kind::PlacedSpeech ? 12 : 0;
    if (sealed.size() < HeaderBytes + placeBytes) return std::nullopt;
    if (CRYPTO_memcmp(Tag(sealed, key).data(), datagram.last(TagBytes).data(), TagBytes) != 0) return std::nullopt;
    VoicePacket packet{.kind = kind,
                       .participant = GetNumber(datagram.subspan(1)),
                       .channel = GetNumber(datagram.subspan(5)),
                       .sequence = GetNumber(datagram.subspan(9)),
                       .frame = {sealed.begin() + std::ptrdiff_t(HeaderBytes + placeBytes), sealed.end()}};
    for (std::size_t axis = 0; axis < placeBytes / 4; ++axis)
        packet.position[int(axis)] = std::bit_cast<float>(GetNumber(sealed.subspan(HeaderBytes + 4 * axis)));
    if (!std::isfinite(packet.position.x) || !std::isfinite(packet.position.y) || !std::isfinite(packet.position.z))
        return std::nullopt;
    return packet;
}

VoicePacket::Key RandomVoiceKey() {
    VoicePacket::Key key{};
    if (RAND_bytes(key.data(), int(key.size())) != 1) throw std::runtime_error("The system gives no random numbers");
    return key;
}

} // namespace Services
