/*
 * Makes the services' random ids, secrets and keys, and keeps matches, sessions and relays in the
 * memory of the process. A match is reached in two steps: `_order` gives the creation number for
 * its id, and `_matches` holds it under that number, so both maps must change together. The
 * store's methods here hold one `_mutex` while they work, so a `Change` callback must not call
 * back into the store. Sessions are kept by the digest of their ticket, not by the ticket itself.
 */
#include "services/matchmaking/memory_store.h"

#include "services/matchmaking/redis_store.h"

#include <fmt/format.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>

namespace Services {

std::uint64_t RandomId() {
    std::uint64_t id = 0;
    // Draws again on 0, so no id is ever 0.
    while (id == 0)
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&id), sizeof id) != 1)
            throw std::runtime_error("The system gives no random numbers");
    return id;
}

std::string RandomSecret() {
    return fmt::format("{:016x}{:016x}", RandomId(), RandomId());
}

std::string Digest(std::string_view text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

// HMAC-SHA256 with `secret` as its key gives exactly the 32 bytes that the array holds. The same
// inputs give the same key again, and another purpose gives another key.
std::array<std::uint8_t, 32> KeyFrom(std::string_view secret, std::string_view purpose) {
    std::array<std::uint8_t, 32> key{};
    unsigned size = 0;
    if (!HMAC(EVP_sha256(), secret.data(), int(secret.size()), reinterpret_cast<const unsigned char*>(purpose.data()),
              purpose.size(), key.data(), &size))
        throw std::runtime_error("Cannot make a key");
    return key;
}

std::unique_ptr<MatchStore> OpenMatchStore(const std::string& address) {
    if (address == "memory") return std::make_unique<MemoryStore>();
    if (address.starts_with("redis://")) return std::make_unique<RedisStore>(address);
    throw std::invalid_argument(fmt::format("The store \"{}\" is neither \"memory\" nor redis://HOST:PORT", address));
}

void MemoryStore::Create(Match& match) {
    const std::scoped_lock lock(_mutex);
    do match.set_id(RandomId());
    while (_order.contains(match.id()));
    // Numbers only go up and are not reused after a removal, so the order of `_matches` is the
    // order of creation.
    _order[match.id()] = ++_created;
    _matches[_created] = match;
}

std::optional<Match> MemoryStore::Find(std::uint64_t id) {
    const std::scoped_lock lock(_mutex);
    const auto found = _order.find(id);
    if (found == _order.end()) return std::nullopt;
    return _matches.at(found->second);
}

std::optional<Match> MemoryStore::Update(std::uint64_t id, const Change& change) {
    const std::scoped_lock lock(_mutex);
    const auto found = _order.find(id);
    if (found == _order.end()) return std::nullopt;
    Match& stored = _matches.at(found->second);
    // The change works on a copy, so when it throws, the stored match stays as it was.
    Match changed = stored;
    change(changed);
    stored = changed;
    return changed;
}

bool MemoryStore::Remove(std::uint64_t id) {
    const std::scoped_lock lock(_mutex);
    const auto found = _order.find(id);
    if (found == _order.end()) return false;
    _matches.erase(found->second);
    _order.erase(found);
    return true;
}

std::vector<Match> MemoryStore::List(std::span<const Filter> filters, int page, int perPage) {
    std::vector<Match> result;
    const std::scoped_lock lock(_mutex);
    // Widened before the product: page 3000000 at 1000 a page is past what a 32-bit int holds.
    std::int64_t skip = std::int64_t(page) * perPage;
    for (const auto& [order, match] : _matches) {
        // The short circuit counts `skip` down only for matches that pass the filters: page 1, at
        // 2 a page, passes over two of them and starts at the third.
        if (!PassesAll(match, filters) || skip-- > 0) continue;
        result.push_back(match);
        // Tested after the push, so `perPage` must be at least 1, which `MatchTable::List` checks.
        if (std::ssize(result) == perPage) break;
    }
    return result;
}

void MemoryStore::AddSession(const std::string& ticket) {
    const std::scoped_lock lock(_mutex);
    _sessions.try_emplace(Digest(ticket));
}

void MemoryStore::RemoveSession(const std::string& ticket) {
    const std::scoped_lock lock(_mutex);
    _sessions.erase(Digest(ticket));
}

bool MemoryStore::HasSession(const std::string& ticket) {
    const std::scoped_lock lock(_mutex);
    return _sessions.contains(Digest(ticket));
}

void MemoryStore::EnterMatch(const std::string& ticket, std::uint64_t match) {
    const std::scoped_lock lock(_mutex);
    if (const auto session = _sessions.find(Digest(ticket)); session != _sessions.end()) session->second.insert(match);
}

void MemoryStore::LeaveMatch(const std::string& ticket, std::uint64_t match) {
    const std::scoped_lock lock(_mutex);
    if (const auto session = _sessions.find(Digest(ticket)); session != _sessions.end()) session->second.erase(match);
}

bool MemoryStore::InOneMatch(const std::string& ticket, const std::string& other) {
    const std::scoped_lock lock(_mutex);
    const auto one = _sessions.find(Digest(ticket)), two = _sessions.find(Digest(other));
    return one != _sessions.end() && two != _sessions.end() &&
           std::ranges::any_of(one->second, [&](std::uint64_t match) { return two->second.contains(match); });
}

void MemoryStore::BeatRelay(const RelayRecord& relay, std::chrono::milliseconds lifetime) {
    const std::scoped_lock lock(_mutex);
    _relays[relay.address] = {relay.rooms, std::chrono::steady_clock::now() + lifetime};
}

std::vector<RelayRecord> MemoryStore::Relays() {
    std::vector<RelayRecord> relays;
    const std::scoped_lock lock(_mutex);
    // Relays drop out here and not on a timer: one whose last beat has run out is erased by the
    // next listing.
    std::erase_if(_relays,
                  [now = std::chrono::steady_clock::now()](const auto& entry) { return entry.second.until < now; });
    for (const auto& [address, relay] : _relays) relays.push_back({address, relay.rooms});
    // Fewest rooms first, then by address: b with 3, c with 1 and a with 1 come out as a, c, b.
    std::ranges::sort(relays, {}, [](const RelayRecord& relay) { return std::tie(relay.rooms, relay.address); });
    return relays;
}

} // namespace Services
