#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Services {

/// What the processes that share a store know of each other's matchmaking sessions: whose tickets are live, which
/// matches each is in, and when one leaves a match or ends. Safe on any thread.
class PassLedger {
public:
    virtual ~PassLedger() = default;
    virtual bool IsTicket(const std::string& ticket) = 0;
    virtual void Enter(const std::string& ticket, std::uint64_t match) = 0;
    /// The ticket's session left the match, or, with none, ended; every process hears of it.
    virtual void Leave(const std::string& ticket, std::optional<std::uint64_t> match) = 0;
    virtual bool IsIn(const std::string& ticket, std::uint64_t match) = 0;
};

/// What lets a device into the voice of a room, and out of it again. The matchmaking part gives each of its sessions a
/// ticket, which that device's voice login shows, and the pass of a match to the session that creates or joins it. The
/// voice part lets a login into a match's channels only with the match's pass and only while the login's session is in
/// that match, and takes it out as soon as the session leaves the match or ends. A pass is the HMAC of the match's id
/// under a key that this process draws at its start, or that the processes of one store share; neither it nor a ticket
/// outlives the processes. Safe on any thread.
class RoomPasses {
public:
    /// Hears that the session that a ticket belongs to, named by the ticket's digest, left a match, or, with none,
    /// ended. It is told after the change, outside the lock, so it may call back.
    using Departure = std::function<void(const std::string& ticketDigest, std::optional<std::uint64_t> match)>;

    using Key = std::array<std::uint8_t, 32>;

    RoomPasses();
    /// Passes under `key`, and the sessions of every process of `ledger` besides this one's; it must outlive this.
    void Share(const Key& key, PassLedger& ledger);

    std::string For(std::uint64_t match) const;
    /// In time that does not depend on where a wrong pass differs.
    bool Admits(std::uint64_t match, std::string_view pass) const;

    /// The ticket of a new matchmaking session, named by its secret.
    std::string OpenSession(const std::string& session);
    void EndSession(const std::string& session);
    void Enter(const std::string& session, std::uint64_t match);
    void Leave(const std::string& session, std::uint64_t match);

    bool IsTicket(const std::string& ticket) const;
    /// Whether the ticket's session is in the match now.
    bool IsIn(const std::string& ticket, std::uint64_t match) const;

    /// The one that hears of departures; none to stop.
    void Watch(Departure departure);
    /// A departure of a session of this process or, through the ledger, of another.
    void Heard(const std::string& ticketDigest, std::optional<std::uint64_t> match);

private:
    struct Session {
        std::string ticket;
        std::set<std::uint64_t> matches;
    };
    void Tell(const std::string& ticket, std::optional<std::uint64_t> match);

    Key _key{};
    PassLedger* _ledger = nullptr;
    mutable std::mutex _mutex;
    std::map<std::string, Session> _sessions;
    std::map<std::string, std::string> _tickets; ///< Ticket to session.
    std::shared_ptr<Departure> _departure;
};

} // namespace Services
