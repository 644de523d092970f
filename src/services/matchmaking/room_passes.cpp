#include "services/matchmaking/room_passes.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace Services {

RoomPasses::RoomPasses() {
    if (RAND_bytes(_key.data(), int(_key.size())) != 1) throw std::runtime_error("The system gives no random numbers");
}

std::string RoomPasses::For(std::uint64_t match) const {
    const std::string id = fmt::format("match {:016x}", match);
    std::array<std::uint8_t, 32> tag{};
    unsigned size = 0;
    if (!HMAC(EVP_sha256(), _key.data(), int(_key.size()), reinterpret_cast<const std::uint8_t*>(id.data()), id.size(),
              tag.data(), &size))
        throw std::runtime_error("Cannot make a room's pass");
    return fmt::format("{:02x}", fmt::join(tag, ""));
}

bool RoomPasses::Admits(std::uint64_t match, std::string_view pass) const {
    const std::string expected = For(match);
    return pass.size() == expected.size() && CRYPTO_memcmp(pass.data(), expected.data(), pass.size()) == 0;
}

} // namespace Services
