#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Services {

/// What lets a device into the voice of a room: the matchmaking part gives the pass of a match to the device that
/// creates or joins it, and the voice part lets into that match's channels only who shows it. A pass is the HMAC of the
/// match's id under a key that this process draws at its start, so that it needs no table, and none outlives the
/// process. Safe on any thread.
class RoomPasses {
public:
    RoomPasses();

    std::string For(std::uint64_t match) const;
    /// In time that does not depend on where a wrong pass differs.
    bool Admits(std::uint64_t match, std::string_view pass) const;

private:
    std::array<std::uint8_t, 32> _key{};
};

} // namespace Services
