/*
 * Turns a `VoicePacket` into a datagram and back. `Seal` writes a readable header, enciphers what
 * follows and appends a shortened HMAC over both; `Open` goes the other way, checking size, kind
 * and seal before it deciphers. Both derive separate keys for cipher and seal through `KeyFor`. A
 * bad datagram gives none, while a failing OpenSSL call throws.
 */
#include "services/voice/voice_packet.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <bit>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace Services {
namespace {

// One byte of kind and three numbers of four bytes: 1 + 3 * 4 = 13.
constexpr std::size_t HeaderBytes = 13, TagBytes = 8;

// Lowest byte first: 0x01020304 is written as 04 03 02 01.
void PutNumber(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(value >> shift));
}

// Needs at least four bytes, which callers check beforehand. Each byte is widened first, since
// shifting a promoted int by 24 could reach its sign bit.
std::uint32_t GetNumber(std::span<const std::uint8_t> bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

// Gives the full 32 bytes: `KeyFor` uses them all as a key, while a datagram carries only the
// first 8.
std::array<std::uint8_t, 32> Tag(std::span<const std::uint8_t> bytes, const VoicePacket::Key& key) {
    std::array<std::uint8_t, 32> tag{};
    unsigned size = 0;
    if (!HMAC(EVP_sha256(), key.data(), int(key.size()), bytes.data(), bytes.size(), tag.data(), &size))
        throw std::runtime_error("Cannot seal a voice packet");
    return tag;
}

/// The key of one use, drawn from the participant's, so that the seal and the cipher never share one.
VoicePacket::Key KeyFor(const VoicePacket::Key& key, std::string_view use) {
    return Tag({reinterpret_cast<const std::uint8_t*>(use.data()), use.size()}, key);
}

/// Enciphers or deciphers, in place, what follows a datagram's header. Participant, channel and sequence are its nonce:
/// under one participant's key, no two datagrams share them, since each speaker's sequence only grows.
void Cipher(std::span<std::uint8_t> datagram, std::span<std::uint8_t> body, const VoicePacket::Key& key) {
    // A packet without position or frame, such as a bare Hello, has nothing to encipher.
    if (body.empty()) return;
    // A block count of 0, then the nonce.
    std::array<std::uint8_t, 16> iv{};
    // Header bytes 1 to 12 fill the last 12 of the 16. The kind is not part of the nonce, but the
    // seal covers it.
    std::copy(datagram.begin() + 1, datagram.begin() + HeaderBytes, iv.begin() + 4);
    const auto cipherKey = KeyFor(key, "speech");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    int size = 0;
    // ChaCha20 XORs the data with a key stream, so the same encrypting call also deciphers, and it
    // may write over its input.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_chacha20(), nullptr, cipherKey.data(), iv.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), body.data(), &size, body.data(), int(body.size())) != 1)
        throw std::runtime_error("Cannot encipher a voice packet");
}

} // namespace

std::vector<std::uint8_t> VoicePacket::Seal(const Key& key) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(HeaderBytes + frame.size() + TagBytes);
    bytes.push_back(std::uint8_t(kind));
    PutNumber(bytes, participant);
    PutNumber(bytes, channel);
    PutNumber(bytes, sequence);
    // The position goes after the header, so it is enciphered with the frame. Its floats travel as
    // their bits: 1.0 is 0x3F800000, written 00 00 80 3F.
    if (kind == Kind::PlacedSpeech)
        for (int axis = 0; axis < 3; ++axis) PutNumber(bytes, std::bit_cast<std::uint32_t>(position[axis]));
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    Cipher(bytes, std::span(bytes).subspan(HeaderBytes), key);
    // Taken over the enciphered bytes, so that `Open` can refuse a datagram before deciphering it.
    // A 20-byte frame of plain speech makes 13 + 20 + 8 = 41 bytes.
    const auto tag = Tag(bytes, KeyFor(key, "seal"));
    bytes.insert(bytes.end(), tag.begin(), tag.begin() + TagBytes);
    return bytes;
}

std::optional<std::uint32_t> VoicePacket::ParticipantOf(std::span<const std::uint8_t> datagram) {
    // From 21 to 1400 bytes. `Open` relies on this before it reads the header or splits off the
    // tag.
    if (datagram.size() < HeaderBytes + TagBytes || datagram.size() > MostBytes) return std::nullopt;
    return GetNumber(datagram.subspan(1));
}

std::optional<VoicePacket> VoicePacket::Open(std::span<const std::uint8_t> datagram, const Key& key) {
    if (!ParticipantOf(datagram)) return std::nullopt;
    const auto kind = Kind(datagram[0]);
    if (kind != Kind::Speech && kind != Kind::Hello && kind != Kind::PlacedSpeech) return std::nullopt;
    const auto sealed = datagram.first(datagram.size() - TagBytes);
    const std::size_t placeBytes = kind == Kind::PlacedSpeech ? 12 : 0;
    // Placed speech needs 13 + 12 bytes before its tag. With fewer, the frame below would start
    // past the end.
    if (sealed.size() < HeaderBytes + placeBytes) return std::nullopt;
    // Compares in a time that does not tell how many bytes matched.
    if (CRYPTO_memcmp(Tag(sealed, KeyFor(key, "seal")).data(), datagram.last(TagBytes).data(), TagBytes) != 0)
        return std::nullopt;
    std::vector<std::uint8_t> opened(sealed.begin(), sealed.end());
    Cipher(opened, std::span(opened).subspan(HeaderBytes), key);
    VoicePacket packet{.kind = kind,
                       .participant = GetNumber(datagram.subspan(1)),
                       .channel = GetNumber(datagram.subspan(5)),
                       .sequence = GetNumber(datagram.subspan(9)),
                       .frame = {opened.begin() + std::ptrdiff_t(HeaderBytes + placeBytes), opened.end()}};
    // Three rounds for placed speech, none for the other kinds, whose position keeps its default.
    for (std::size_t axis = 0; axis < placeBytes / 4; ++axis)
        packet.position[int(axis)] = std::bit_cast<float>(GetNumber(std::span(opened).subspan(HeaderBytes + 4 * axis)));
    // A valid seal says nothing about the values, so NaN and infinity are refused before anyone
    // calculates with them.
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
