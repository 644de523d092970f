/*
 * Measures two network services on loopback. The first suite fills a match store with rooms and
 * times filtered list calls over gRPC, once with the store in memory and once with Redis. The
 * second starts a relay and compares its round trips with those of a direct transport, then counts
 * the bytes it forwards for a full room. In both transport measurements the host must have an
 * address before members can call, since the port and room code come from it.
 */
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/net/relay/relay_server.h"
#include "engine/net/relay/relay_transport.h"
#include "engine/net/settings.h"
#include "redis_server.h"
#include "services/client/device_credential.h"
#include "services/contract/match_service.grpc.pb.h"
#include "services/matchmaking/memory_store.h"
#include "services/relay/relay.h"
#include "services/server/service_host.h"
#include "suite.h"

#include <grpcpp/grpcpp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace {

namespace proto = osmira::services;
using namespace std::chrono_literals;

constexpr int Rooms = 10'000, PerPage = 100, Lists = 200;

proto::Entry Text(const std::string& key, const std::string& value) {
    proto::Entry entry;
    entry.set_key(key);
    entry.mutable_value()->set_text(value);
    return entry;
}
proto::Entry Integer(const std::string& key, std::int64_t value) {
    proto::Entry entry;
    entry.set_key(key);
    entry.mutable_value()->set_integer(value);
    return entry;
}

/// The median time of one page of 100 rooms from 10,000, half of them of another school, listed as a room list does:
/// its domain, and a heartbeat that has not lapsed.
double ListMs(const std::string& store) {
    const Engine::Path folder =
        std::filesystem::temp_directory_path() / fmt::format("osmira-bench-services-{}", getpid());
    // Port 0 lets the system choose, and the channel below asks the host for the port it got. The
    // time and relay services stay off, as the list call is the one thing measured here.
    Services::ServiceHost host({.listenAddress = "127.0.0.1",
                                .callPort = 0,
                                .time = false,
                                .relay = false,
                                .store = store,
                                .dataFolder = folder,
                                .names = {"127.0.0.1"}});
    for (int room = 0; room < Rooms; ++room) {
        proto::Match match;
        match.set_max_clients(11);
        match.set_clients(1);
        // Odd rooms are in "north" and even ones in "south", so 5,000 of the 10,000 pass the
        // domain filter. Room 81, for example, gets port 47821, the domain "north" and 4 active
        // connections.
        for (const proto::Entry& entry :
             {Text("HostAddress", "192.0.2.1"), Integer("HostPort", 47820 + room % 80),
              Text("Name", fmt::format("Room {}", room)), Text("DomainId", room % 2 ? "north" : "south"),
              Integer("ActiveConnections", room % 11), Integer("MaxConnections", 10), Integer("ApplicationMode", 0),
              Integer("LocationsEnabled", 0), Integer("HighestAllowedResponseTime", 2'000'000'000'000)})
            *match.add_data() = entry;
        // Rooms go straight into the store, with no call for each, so filling it costs no round
        // trips over gRPC.
        host.Store().Create(match);
    }

    // As a device of the school, which shows its credential.
    const auto channel = grpc::CreateChannel(fmt::format("127.0.0.1:{}", host.CallPort()),
                                             Services::DeviceCredential::Read(host.Tls().device).ChannelCredentials());
    const auto stub = proto::MatchService::NewStub(channel);
    grpc::ClientContext session;
    const auto stream = stub->Connect(&session, proto::ConnectRequest());
    proto::SessionStarted started;
    // The first message on the stream carries the session id, which each list call must show in
    // its metadata. Read blocks until it comes, or returns false if the stream ends first.
    if (!stream->Read(&started)) throw std::runtime_error("The service gave no session");

    proto::GetMatchListRequest request;
    request.set_results_per_page(PerPage);
    request.set_include_match_data(true);
    auto& domain = *request.add_filters();
    domain.set_key("DomainId");
    domain.mutable_value()->set_text("north");
    auto& beat = *request.add_filters();
    // Each room's value is 2,000,000,000,000, above this bound, so the filter costs the store a
    // comparison but drops no room.
    beat.set_key("HighestAllowedResponseTime");
    beat.mutable_value()->set_integer(1'900'000'000'000);
    beat.set_operation(proto::GREATER);
    const double ms = Bench::MedianMs(Lists, [&] {
        // A gRPC client context serves a single call, so each run makes its own. That small cost
        // is part of the figure.
        grpc::ClientContext context;
        context.AddMetadata("session", started.session());
        proto::MatchList list;
        // Far more than 100 rooms match, so a page that is not full means that the filters or the
        // store went wrong, and its time would mean nothing.
        if (!stub->GetMatchList(&context, request, &list).ok() || list.matches_size() != PerPage)
            throw std::runtime_error("The list came back short");
    });
    // The session's stream stays open until the last list call is done. Cancelling it first lets
    // Finish return without waiting for the service to end the stream.
    session.TryCancel();
    stream->Finish();
    std::filesystem::remove_all(folder);
    return ms;
}

const Bench::Suite Matchmaking("net", [](auto) {
    Engine::Log::SetConsoleLevel(Engine::Log::Level::Error);
    Bench::Report("match.list_ms", ListMs("memory"));
    // The server starts after the memory figure is taken, so it takes no processor time from that
    // one, and it lives until the suite returns.
    const Bench::RedisServer redis;
    Bench::Report("match.list_ms_redis", ListMs(redis.Address()));
});

} // namespace

namespace {

using Engine::Net::Transport;

/// The mean of a member's round trips, in milliseconds; the host answers each packet. With `paced`, the host polls once
/// a frame at 72 frames a second, as the application does, and the member sends at a random moment of the frame;
/// without, the host polls without a pause, which shows the transport's own cost. The member, which calls through
/// `calls`, waits for the answer without a pause.
double RoundTripMs(const Engine::Net::TransportFactory& served, const Engine::Net::TransportFactory& calls,
                   bool paced) {
    const int count = paced ? 300 : 3000;
    // At 72 frames a second a paced frame is 13,888 microseconds. Without pacing it is 0, which
    // turns both the host's sleep and the member's random wait below into no wait at all.
    const auto frame = std::chrono::microseconds(paced ? 1'000'000 / 72 : 0);
    Engine::Net::Settings settings{.address = "127.0.0.1", .listenAddress = "127.0.0.1", .port = 0};
    const auto host = served.Listen(settings, 4);
    // The host learns its address while it is polled, so this loop has to poll it. A relay that
    // gives no room within 5 seconds ends the measurement.
    for (const auto limit = std::chrono::steady_clock::now() + 5s; !host->ServerAddress(); host->Poll())
        if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("The relay gave no room");
    // The member calls with the host's own settings, completed by the port and the room code that
    // the host was given.
    settings.port = host->ServerAddress()->port;
    settings.roomCode = host->ServerAddress()->code;
    const auto member = calls.Call(settings);

    std::atomic<bool> done = false;
    // From here until the join, this thread alone touches `host`, and the calling thread keeps to
    // `member`. `done` is all that both of them write or read while they run.
    std::thread answering([&] {
        // The wake times advance by whole frames from the first one, so the time spent on
        // answering does not stretch the frame.
        for (auto next = std::chrono::steady_clock::now(); !done; std::this_thread::sleep_until(next += frame)) {
            for (const Transport::Event& event : host->Poll())
                if (event.kind == Transport::Event::Kind::Packet) host->Send(event.peer, event.packet);
            host->Flush();
        }
    });
    for (const auto limit = std::chrono::steady_clock::now() + 5s;;) {
        if (std::ranges::any_of(member->Poll(),
                                [](const auto& event) { return event.kind == Transport::Event::Kind::Connected; }))
            break;
        if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("The member could not connect");
    }
    std::mt19937 random(7);
    // An answer comes just after the host has polled. Without a random wait, each ping would leave
    // at nearly the same point of the host's frame, and the mean would show that point instead of
    // the whole frame. The fixed seed repeats the same waits in each run.
    std::uniform_int_distribution<std::int64_t> moment(0, frame.count());
    const Engine::Bytes ping(64, 7);
    double total = 0;
    for (int trip = 0; trip < count; ++trip) {
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        // The clock starts after the random wait, so the wait is not counted, but the time until
        // the host's next poll is.
        const auto sent = std::chrono::steady_clock::now();
        member->Send(1, ping);
        member->Flush();
        // One ping is under way at a time, so the next packet to come in is taken as its answer.
        for (bool answered = false; !answered;)
            for (const Transport::Event& event : member->Poll())
                answered |= event.kind == Transport::Event::Kind::Packet;
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
    }
    // The thread leaves its loop when it next looks at `done`, at most about a frame later.
    // Joining first would wait for ever.
    done = true;
    answering.join();
    return total / count;
}

/// What the relay forwards in a second, in megabytes, while a host and 30 members of its room send to each other as
/// fast as they can: the host 4 KiB to each member, each member 1 KiB to the host.
double RelayMegabytesPerSecond(const Engine::Net::Relay::RelayServer& relay,
                               const std::shared_ptr<const Engine::Net::TransportFactory>& served,
                               const std::shared_ptr<const Engine::Net::TransportFactory>& calls) {
    constexpr int Members = 30;
    Engine::Net::Settings settings{.address = "127.0.0.1", .listenAddress = "127.0.0.1", .port = 0};
    const auto host = served->Listen(settings, Members);
    for (const auto limit = std::chrono::steady_clock::now() + 5s; !host->ServerAddress(); host->Poll())
        if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("The relay gave no room");
    settings.port = host->ServerAddress()->port;
    settings.roomCode = host->ServerAddress()->code;
    std::vector<std::unique_ptr<Transport>> members;
    for (int i = 0; i < Members; ++i) members.push_back(calls->Call(settings));

    // Filled from the host's Connected events. It tells when the room is full, and to whom the
    // host sends.
    std::set<int> peers;
    const Engine::Bytes down(4096, 1), up(1024, 2);
    // One round of traffic, all on the calling thread. With 30 members it offers 30 × 4,096 bytes
    // down and 30 × 1,024 up, 153,600 in all. What the polls take in is dropped, as the relay's
    // own counter gives the figure.
    const auto pump = [&] {
        for (const Transport::Event& event : host->Poll())
            if (event.kind == Transport::Event::Kind::Connected) peers.insert(event.peer);
        for (const int peer : peers) host->Send(peer, down, Engine::Net::Channel::Unreliable);
        host->Flush();
        for (const auto& member : members) {
            member->Poll();
            member->Send(1, up, Engine::Net::Channel::Unreliable);
            member->Flush();
        }
    };
    // Joining uses the same rounds, so traffic already flows when the last member is in. The
    // counter is read only afterwards, which leaves these bytes out.
    for (const auto limit = std::chrono::steady_clock::now() + 10s; std::ssize(peers) < Members; pump())
        if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("The members could not all join");
    const std::uint64_t before = relay.BytesForwarded();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < 3s) pump();
    // The last round may end after the 3 seconds, so the real time is the divisor. A megabyte is
    // 1,000,000 bytes here: 600,000,000 bytes in 3 seconds give 200.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return double(relay.BytesForwarded() - before) / 1e6 / seconds;
}

const Bench::Suite Relay("net", [](auto) {
    Engine::Log::SetConsoleLevel(Engine::Log::Level::Error);
    // The services' relay, which lets in a host with the ticket of a live session alone, and members with the tickets
    // of sessions in its match.
    Services::MemoryStore store;
    const std::string ticket = Services::RandomSecret(), memberTicket = Services::RandomSecret();
    // Both sessions enter match 1, which is what lets the second ticket into the room that the
    // first one opens.
    for (const std::string& session : {ticket, memberTicket}) {
        store.AddSession(session);
        store.EnterMatch(session, 1);
    }
    const Services::Relay services({.listenAddress = "127.0.0.1", .port = 0, .firstRoomPort = 0, .lastRoomPort = 0},
                                   store);
    const Engine::Net::Relay::RelayServer& relay = services.Server();
    // Each call builds a new transport factory. The ticket is captured by value, so the callback
    // does not depend on the string that was passed in.
    const auto through = [&](const std::string& shown) {
        return Engine::Net::RelayTransport("127.0.0.1", relay.Port(), [shown] { return shown; });
    };
    const auto host = [&] { return through(ticket); };
    const auto member = [&] { return through(memberTicket); };
    // As the application polls, and without a pause, which shows the relay's own cost.
    const auto& direct = *Engine::Net::DirectTransport();
    for (const auto& [paced, suffix] : {std::pair(true, ""), std::pair(false, "_unpaced")}) {
        const double directMs = RoundTripMs(direct, direct, paced);
        // The pointers that `host()` and `member()` return are temporaries, which live to the end
        // of this statement and so through the whole measurement.
        const double relayed = RoundTripMs(*host(), *member(), paced);
        Bench::Report(fmt::format("relay.rtt_ms{}", suffix), relayed);
        Bench::Report(fmt::format("relay.direct_rtt_ms{}", suffix), directMs);
        // A direct trip of 0.2 ms and a relayed one of 0.3 ms give 1.5.
        Bench::Report(fmt::format("relay.rtt_vs_direct{}", suffix), relayed / directMs);
    }
    Bench::Report("relay.mb_per_s", RelayMegabytesPerSecond(relay, host(), member()));
});

} // namespace
