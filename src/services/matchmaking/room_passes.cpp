/*
 * Gives sessions random tickets and answers, by ticket, who is in which match. `_sessions` and
 * `_tickets` are two views of the same sessions and change together under `_mutex`; the ledger and
 * the listener are called after it is released. Questions go to these maps first and then to the
 * ledger, if `Share` set one. The key and the ledger are read without the lock, so `Share` belongs
 * before any other use.
 */
#include "services/matchmaking/room_passes.h"

#include "services/matchmaking/match_store.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace Services {

RoomPasses::RoomPasses() {
    if (RAND_bytes(_key.data(), int(_key.size())) != 1) throw std::runtime_error("The system gives no random numbers");
}

void RoomPasses::Share(const Key& key, PassLedger& ledger) {
    const std::scoped_lock lock(_mutex);
    // Passes made under the key drawn at the start are refused from here on.
    _key = key;
    _ledger = &ledger;
}

std::string RoomPasses::For(std::uint64_t match) const {
    // Match 255 becomes "match 00000000000000ff", and its 32-byte tag becomes 64 hex digits. Under
    // one key the same match gives the same pass, so no pass has to be stored.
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
    // The lengths come first because `CRYPTO_memcmp` reads the same number of bytes from both.
    return pass.size() == expected.size() && CRYPTO_memcmp(pass.data(), expected.data(), pass.size()) == 0;
}

std::string RoomPasses::OpenSession(const std::string& session) {
    const std::scoped_lock lock(_mutex);
    // An empty ticket marks an entry made just now; opening the same session again returns the
    // ticket it has.
    Session& opened = _sessions[session];
    if (opened.ticket.empty()) {
        do opened.ticket = RandomSecret();
        while (_tickets.contains(opened.ticket));
        _tickets[opened.ticket] = session;
    }
    return opened.ticket;
}

void RoomPasses::EndSession(const std::string& session) {
    std::string ticket;
    {
        const std::scoped_lock lock(_mutex);
        const auto found = _sessions.find(session);
        if (found == _sessions.end()) return;
        ticket = found->second.ticket;
        _tickets.erase(ticket);
        _sessions.erase(found);
    }
    Tell(ticket, std::nullopt);
}

void RoomPasses::Enter(const std::string& session, std::uint64_t match) {
    std::string ticket;
    {
        const std::scoped_lock lock(_mutex);
        const auto found = _sessions.find(session);
        if (found == _sessions.end()) return;
        found->second.matches.insert(match);
        ticket = found->second.ticket;
    }
    if (_ledger) _ledger->Enter(ticket, match);
}

void RoomPasses::Leave(const std::string& session, std::uint64_t match) {
    std::string ticket;
    {
        const std::scoped_lock lock(_mutex);
        const auto found = _sessions.find(session);
        // Only a match that was in the set is told, so leaving twice is heard once.
        if (found == _sessions.end() || !found->second.matches.erase(match)) return;
        ticket = found->second.ticket;
    }
    Tell(ticket, match);
}

bool RoomPasses::IsTicket(const std::string& ticket) const {
    {
        const std::scoped_lock lock(_mutex);
        if (_tickets.contains(ticket)) return true;
    }
    return _ledger && _ledger->IsTicket(ticket);
}

bool RoomPasses::IsIn(const std::string& ticket, std::uint64_t match) const {
    {
        const std::scoped_lock lock(_mutex);
        // A ticket of this process is settled here, even when the answer is no; the ledger is
        // asked only about others. `at` finds the session because both maps change together.
        if (const auto session = _tickets.find(ticket); session != _tickets.end())
            return _sessions.at(session->second).matches.contains(match);
    }
    return _ledger && _ledger->IsIn(ticket, match);
}

void RoomPasses::Watch(Departure departure) {
    const std::scoped_lock lock(_mutex);
    // Shared, so a listener that is being called outlives its replacement until that call returns.
    _departure = departure ? std::make_shared<Departure>(std::move(departure)) : nullptr;
}

void RoomPasses::Tell(const std::string& ticket, std::optional<std::uint64_t> match) {
    Heard(Digest(ticket), match);
    // And the voice of every other process.
    if (_ledger) _ledger->Leave(ticket, match);
}

// Also the way in for departures in other processes, so it does not pass them on to the ledger,
// which they came from.
void RoomPasses::Heard(const std::string& ticketDigest, std::optional<std::uint64_t> match) {
    std::shared_ptr<Departure> departure;
    {
        const std::scoped_lock lock(_mutex);
        departure = _departure;
    }
    if (departure) (*departure)(ticketDigest, match);
}

} // namespace Services
