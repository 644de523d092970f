#pragma once

#include "services/contract/voice.pb.h"
#include "services/matchmaking/room_passes.h"
#include "services/voice/voice_exchange.h"
#include "services/voice/voice_packet.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Services {

/// Who is logged in to the voice service and in which channels, and the way each datagram of speech goes: only from a
/// member of its channel, and only to the channel's other members. A login shows the ticket of a matchmaking session,
/// and ends with that session. A channel belongs to a match, and only who shows the match's pass, while its session is
/// in the match, joins it; leaving the match takes it out of the match's channels at once. Channels of one name in two
/// matches are two. Safe on any thread.
class VoiceTable {
public:
    struct Setup {
        std::uint16_t mediaPort = 0;
        /// Where devices send their datagrams, when not to the host that they called: empty for that one.
        std::string mediaHost;
        /// Who may log in, and join the channels of which match; it must outlive the table. None lets nobody in.
        RoomPasses* passes = nullptr;
        /// Where the members of other processes on the same store are heard, and this one's told; none for a process
        /// alone. It must outlive the table.
        VoiceExchange* exchange = nullptr;
        /// Bounds what one session can make the service hold.
        std::size_t mostChannelsPerSession = 8, mostNameBytes = 256;
    };
    /// Where a participant's datagrams come from and go to: an IPv4 address and port, in the network's byte order.
    struct Endpoint {
        std::uint32_t address = 0;
        std::uint16_t port = 0;
        bool operator==(const Endpoint&) const = default;
    };
    struct Datagram {
        Endpoint to;
        std::vector<std::uint8_t> bytes;
    };
    /// Hears the session's events, under the table's lock: it must not call back.
    using EventSink = std::function<void(const osmira::services::VoiceEvent&)>;
    /// Ends a session's stream when the table ends the session, with the reason; outside the lock.
    using Ender = std::function<void(const std::string& reason)>;

    explicit VoiceTable(Setup setup);
    ~VoiceTable();
    VoiceTable(const VoiceTable&) = delete;
    VoiceTable& operator=(const VoiceTable&) = delete;

    /// Nothing once closed. Throws `RefusedCall` for a ticket that no live matchmaking session holds.
    std::optional<osmira::services::LoggedIn> OpenSession(const std::string& displayName, const std::string& ticket,
                                                          EventSink sink, Ender end = {});
    /// Leaves every channel.
    void EndSession(const std::string& secret);
    void Close();

    /// The channel's number; every member hears of the new one, and it of every member. Throws `RefusedCall`, also for
    /// a pass that is not the match's.
    std::uint32_t Join(const std::string& secret, std::uint64_t match, std::string_view pass,
                       const std::string& channel);
    /// Nothing for a channel that the session is not in, which it may have been taken out of. Throws `RefusedCall`.
    void Leave(const std::string& secret, std::uint64_t match, const std::string& channel);

    /// What to send for a datagram that came from `from`: nothing unless it is sealed by a member of the channel that
    /// it names, and new. A hello only says where the sender is reached.
    std::vector<Datagram> Route(std::span<const std::uint8_t> datagram, Endpoint from);

    /// Another process's member joined or left a channel that this process has members in.
    void Hear(const VoiceExchange::Roster& roster);
    /// What to send for another process's member's speech: the same to this process's members of its channel.
    std::vector<Datagram> Hear(const VoiceExchange::Speech& speech);
    /// Takes out the members of other processes that have died, as if each had left.
    void ForgetTheDead();

    std::size_t Sessions() const;

private:
    struct Session {
        std::string name, ticket, ticketDigest;
        std::uint32_t participant = 0;
        std::string key;
        VoicePacket::Key mediaKey{};
        EventSink sink;
        Ender end;
        std::set<std::uint32_t> channels;
        std::optional<Endpoint> endpoint;
        /// The last sequences taken, so that nobody can send a datagram again.
        std::optional<std::uint32_t> lastSpeech, lastHello;
    };
    struct Channel {
        std::uint64_t match = 0;
        std::string name;
        std::vector<std::string> members; ///< Sessions' secrets, in the order in which they joined.
        /// The members that other processes hold, by their participants' numbers.
        std::map<std::uint32_t, VoiceExchange::Member> elsewhere;
    };

    Session& SessionOf(const std::string& secret);
    /// With `told`, the session hears that it and every other member left too.
    void LeaveLocked(const std::string& secret, Session& session, std::uint32_t channel, bool told = false);
    /// The session of the ticket of that digest left the match, or, with none, ended.
    void Depart(const std::string& ticketDigest, std::optional<std::uint64_t> match);
    static osmira::services::VoiceEvent Event(bool added, const Channel& channel, const Session& session);
    static osmira::services::VoiceEvent Event(bool added, const Channel& channel, std::uint32_t participant,
                                              const std::string& key);
    /// The datagrams that carry `packet` to each member of the channel but the speaker, by its secret.
    std::vector<Datagram> ToMembers(const Channel& channel, const VoicePacket& packet,
                                    const std::string& speaker) const;
    /// Tells the other processes, when there are any; a failure of the store is logged, and the call goes on.
    void Tell(const std::function<void(VoiceExchange&)>& telling) const;

    Setup _setup;
    mutable std::mutex _mutex;
    bool _closed = false;
    std::map<std::string, Session> _sessions;
    std::map<std::uint32_t, std::string> _participants; ///< Number to secret.
    std::map<std::uint32_t, Channel> _channels;
    std::map<std::pair<std::uint64_t, std::string>, std::uint32_t> _channelNumbers;
};

} // namespace Services
