#pragma once

#include "services/matchmaking/match_store.h"
#include "services/matchmaking/redis_connection.h"
#include "services/matchmaking/room_passes.h"
#include "services/voice/voice_packet.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace Services {

/// How the voice of several service processes on one Redis server is one: each process tells the others, through the
/// store's messages, who of its own joins or leaves which match's channel, what each of them says, and which of its
/// matchmaking sessions leaves a match or ends; and it hears theirs. Speech goes sealed under a key that the processes
/// share, as a datagram would; a channel's members, each with the process that holds it, are kept in the store for
/// those who join later. Safe on any thread.
class VoiceExchange final : public PassLedger {
public:
    struct Member {
        std::uint32_t participant = 0;
        std::string key;
        /// The process that holds it.
        std::string process;
    };
    /// Another process's member joined or left a channel.
    struct Roster {
        bool added = false;
        std::uint64_t match = 0;
        std::string channel;
        Member member;
    };
    /// What another process's member said in a channel; `packet.participant` names the speaker.
    struct Speech {
        std::uint64_t match = 0;
        std::string channel;
        VoicePacket packet;
    };
    /// Each is called on the exchange's own thread, and may call it, but not `Listen`.
    struct Listener {
        std::function<void(const Roster&)> roster;
        std::function<void(const Speech&)> speech;
        std::function<void(const std::string& ticketDigest, std::optional<std::uint64_t> match)> departure;
    };

    /// "redis://HOST:PORT"; `store` knows the live sessions and must outlive this. Throws `std::runtime_error` if the
    /// server does not answer.
    VoiceExchange(const std::string& address, MatchStore& store);
    ~VoiceExchange() override;
    VoiceExchange(const VoiceExchange&) = delete;
    VoiceExchange& operator=(const VoiceExchange&) = delete;

    /// Drawn by the first process that asks for it by `name`, and the same for every other.
    VoicePacket::Key SharedKey(std::string_view name);
    /// None to stop hearing; once it returns, the former listener is not called again.
    void Listen(Listener listener);

    bool IsTicket(const std::string& ticket) override;
    void Enter(const std::string& ticket, std::uint64_t match) override;
    void Leave(const std::string& ticket, std::optional<std::uint64_t> match) override;
    bool IsIn(const std::string& ticket, std::uint64_t match) override;

    /// This process's member joined or left the channel.
    void Joined(std::uint64_t match, const std::string& channel, const Member& member);
    void Left(std::uint64_t match, const std::string& channel, std::uint32_t participant);
    /// The channel's members that other processes hold.
    std::vector<Member> MembersElsewhere(std::uint64_t match, const std::string& channel);
    /// What this process's member said, for the others' members of the channel.
    void Speak(std::uint64_t match, const std::string& channel, const VoicePacket& packet);
    /// Those of `processes` that still beat: a process that dies stops, and its members are gone within seconds.
    std::set<std::string> Live(const std::set<std::string>& processes);

private:
    void Publish(std::string_view topic, std::string_view message);
    /// The thread that hears the other processes.
    void Hear();
    void Handle(std::string_view topic, std::string_view message);

    MatchStore& _store;
    std::string _address;
    /// Tells the others' messages from this process's own.
    std::string _process = RandomSecret();
    std::mutex _mutex;
    RedisConnection _redis;
    VoicePacket::Key _speechKey{};
    std::mutex _listenerMutex;
    std::shared_ptr<Listener> _listener;
    std::atomic<bool> _stopping = false;
    std::thread _hearing;
};

} // namespace Services
