// The services as an outsider on the school's network meets them, with nothing but their address and authority, and
// as a device of the school's that asks for too much.
#include "engine/net/relay/relay_transport.h"
#include "engine/net/settings.h"
#include "service_fixture.h"
#include "services/client/device_credential.h"
#include "services/client/time_client.h"
#include "services/contract/match_service.grpc.pb.h"
#include "services/contract/shared_data.grpc.pb.h"
#include "services/contract/time.grpc.pb.h"
#include "services/contract/voice.grpc.pb.h"
#include "services/server/connection_gate.h"

#include <arpa/inet.h>
#include <grpcpp/grpcpp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <system_error>

namespace {

using namespace Engine;
using namespace std::chrono_literals;
using namespace Testing;
namespace proto = osmira::services;
using Clock = std::chrono::steady_clock;

std::string Program() {
    return (Folders::Share() / "../../bin/osmira-services").string();
}

/// What each part answers a caller that shows `credential`'s file: the status of a session, a voice login, a data
/// group and the time.
std::map<std::string, grpc::StatusCode> Answers(std::uint16_t port, const Path& credential) {
    const auto channel = grpc::CreateChannel(fmt::format("127.0.0.1:{}", port),
                                             Services::DeviceCredential::Read(credential).ChannelCredentials());
    const auto within = [](grpc::ClientContext& context) {
        context.set_deadline(std::chrono::system_clock::now() + 5s);
    };
    std::map<std::string, grpc::StatusCode> answers;

    const auto matches = proto::MatchService::NewStub(channel);
    grpc::ClientContext session;
    within(session);
    const auto stream = matches->Connect(&session, proto::ConnectRequest());
    proto::SessionStarted started;
    answers["session"] = stream->Read(&started) ? grpc::StatusCode::OK : stream->Finish().error_code();

    const auto voice = proto::VoiceService::NewStub(channel);
    grpc::ClientContext login;
    within(login);
    proto::LoginRequest request;
    request.set_ticket(started.voice_ticket());
    const auto events = voice->Login(&login, request);
    proto::VoiceEvent event;
    answers["voice"] =
        events->Read(&event) && event.has_logged_in() ? grpc::StatusCode::OK : events->Finish().error_code();
    login.TryCancel();

    grpc::ClientContext group;
    within(group);
    proto::CreateDataGroupRequest create;
    create.set_timeout_seconds(60);
    proto::DataGroupId id;
    answers["shared data"] =
        proto::SharedDataController::NewStub(channel)->CreateDataGroup(&group, create, &id).error_code();

    grpc::ClientContext time;
    within(time);
    proto::TimeReply now;
    answers["time"] = proto::TimeService::NewStub(channel)->Now(&time, proto::TimeRequest(), &now).error_code();
    session.TryCancel();
    return answers;
}

std::map<std::string, grpc::StatusCode> Every(grpc::StatusCode code) {
    return {{"session", code}, {"voice", code}, {"shared data", code}, {"time", code}};
}

TEST_F(ServiceTest, OnlyADeviceWithTheSchoolsCredentialIsServed) {
    StartHost();
    // The authority alone, as every device had it before, is what an outsider may have.
    EXPECT_EQ(Answers(host->CallPort(), host->Tls().authority), Every(grpc::StatusCode::UNAVAILABLE));
    EXPECT_EQ(Answers(host->CallPort(), host->Tls().device), Every(grpc::StatusCode::OK));

    // A credential of another school's services is no better.
    TemporaryFolder strangers;
    const auto stranger = Services::Certificates::MakeIfMissing(strangers.Path(), {"127.0.0.1"});
    std::ofstream(strangers / "mixed.pem")
        << ReadText(host->Tls().authority) << ReadText(stranger.device).substr(ReadText(stranger.authority).size());
    EXPECT_EQ(Answers(host->CallPort(), strangers / "mixed.pem"), Every(grpc::StatusCode::UNAVAILABLE));

    // Renewed, the old file is refused, and the new one is served.
    const std::string old = ReadText(host->Tls().device);
    std::ofstream(strangers / "old.pem") << old;
    host.reset();
    auto setup = HostSetup();
    setup.renewCertificates = true;
    host = std::make_unique<Services::ServiceHost>(setup);
    EXPECT_NE(ReadText(host->Tls().device), old);
    EXPECT_EQ(Answers(host->CallPort(), strangers / "old.pem"), Every(grpc::StatusCode::UNAVAILABLE));
    EXPECT_EQ(Answers(host->CallPort(), host->Tls().device), Every(grpc::StatusCode::OK));
}

/// A TCP connection to the port on loopback from `source`, one of loopback's many addresses; -1 if refused.
int ConnectFrom(const std::string& source, std::uint16_t port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{.sin_family = AF_INET}, to{.sin_family = AF_INET, .sin_port = htons(port)};
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

/// `count` connections that say nothing, or `greeting` and then nothing, from addresses of 127.0.0.0/8 other than
/// 127.0.0.1, so that each address stays within its own limit.
std::vector<int> Crowd(int count, std::uint16_t port, std::string_view greeting = {}) {
    std::vector<int> sockets;
    for (int i = 0; i < count; ++i) {
        const int socket = ConnectFrom(fmt::format("127.0.{}.{}", 1 + i / 40 / 250, 2 + i / 40 % 250), port);
        if (socket < 0) continue;
        if (!greeting.empty()) (void)!send(socket, greeting.data(), greeting.size(), MSG_NOSIGNAL);
        sockets.push_back(socket);
    }
    return sockets;
}

/// How many of the connections the other side closes within `limit`.
int DroppedWithin(const std::vector<int>& sockets, std::chrono::milliseconds limit) {
    std::vector<pollfd> open;
    for (const int socket : sockets) open.push_back({socket, POLLIN, 0});
    int dropped = 0;
    for (const auto end = Clock::now() + limit; !open.empty() && Clock::now() < end;) {
        poll(open.data(), open.size(), 100);
        std::erase_if(open, [&](const pollfd& watched) {
            char byte;
            const bool closed = watched.revents && recv(watched.fd, &byte, 1, MSG_DONTWAIT) <= 0;
            dropped += closed;
            return closed;
        });
    }
    return dropped;
}

/// The services in a process of their own, on loopback, as `prefix` starts them.
class ServicesProcess {
public:
    explicit ServicesProcess(std::vector<std::string> prefix, std::vector<std::string> options = {}) {
        std::vector<std::string> command = std::move(prefix);
        for (const char* word : {"--listen", "127.0.0.1", "--port", "0", "--voice-port", "0", "--relay-port", "0",
                                 "--room-ports", "0", "--public-address", "127.0.0.1", "--data-dir"})
            command.emplace_back(word);
        command.push_back(_data.Path().string());
        command.insert(command.end(), options.begin(), options.end());
        _process.emplace(command);
        for (std::string line; line != "Ready";) {
            line = _process->ReadLine();
            if (line.starts_with("Matchmaking on 127.0.0.1:")) port = std::uint16_t(std::stoi(line.substr(25)));
            if (line.starts_with("Relay on 127.0.0.1:")) relayPort = std::uint16_t(std::stoi(line.substr(19)));
        }
    }
    ~ServicesProcess() {
        _process->Terminate();
        _process->EndWithin(10s);
        EXPECT_TRUE(_process->Finish().Clean());
    }

    Path Credential() const { return _data / "tls/device.pem"; }
    int Id() const { return _process->Id(); }
    /// The processor time that it has used, in all.
    std::chrono::duration<double> Used() const {
        std::ifstream stat(fmt::format("/proc/{}/stat", _process->Id()));
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string skipped;
        for (int i = 0; i < 11; ++i) fields >> skipped;
        double user = 0, system = 0;
        fields >> user >> system;
        return std::chrono::duration<double>((user + system) / double(sysconf(_SC_CLK_TCK)));
    }

    std::uint16_t port = 0, relayPort = 0;

private:
    TemporaryFolder _data;
    std::optional<ChildProcess> _process;
};

/// How long a device takes to open a session, and whether it did.
std::optional<std::chrono::milliseconds> SessionTime(std::uint16_t port, const Path& credential) {
    const auto start = Clock::now();
    const auto answers = Answers(port, credential);
    if (answers.at("session") != grpc::StatusCode::OK) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

TEST(ServicesUnderSiege, KeepServingWithAThousandIdleConnectionsOverTheirOpenFileLimit) {
    Services::RaiseOpenFileLimit();
    ServicesProcess services({"prlimit", "--nofile=1024:1024", "--", Program()}, {"--handshake-seconds", "2"});
    std::vector<int> crowd = Crowd(1030, services.port);
    ASSERT_EQ(crowd.size(), 1030u);
    // Past its handshake's deadline, the service has let every one of them go, or refused it at once.
    EXPECT_EQ(DroppedWithin(crowd, 5s), 1030);
    for (const int socket : Crowd(1030, services.port)) crowd.push_back(socket);
    for (const int socket : crowd) close(socket);
    const auto took = SessionTime(services.port, services.Credential());
    ASSERT_TRUE(took);
    EXPECT_LT(*took, 5s);
}

TEST(ServicesUnderSiege, TellTheTimeAtOnceBesideThousandsOfSlowConnections) {
    Services::RaiseOpenFileLimit();
    // Held for the whole of the measure.
    ServicesProcess services({Program()}, {"--handshake-seconds", "30"});
    // A handshake's first bytes, and then one more every two seconds.
    const std::vector<int> crowd = Crowd(3000, services.port, std::string_view("\x16\x03\x01\x02", 4));
    ASSERT_EQ(crowd.size(), 3000u);
    // A device that is connected already, as a room's members are.
    const auto channel =
        grpc::CreateChannel(fmt::format("127.0.0.1:{}", services.port),
                            Services::DeviceCredential::Read(services.Credential()).ChannelCredentials());
    ASSERT_TRUE(channel->WaitForConnected(std::chrono::system_clock::now() + 5s));
    const auto stub = proto::TimeService::NewStub(channel);
    const auto used = services.Used();
    const auto start = Clock::now();
    std::vector<Clock::duration> answers;
    for (int step = 0; step < 3; ++step) {
        for (const int socket : crowd) (void)!send(socket, "\0", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        for (const auto until = Clock::now() + 2s; Clock::now() < until;) {
            grpc::ClientContext context;
            context.set_deadline(std::chrono::system_clock::now() + 5s);
            proto::TimeReply now;
            const auto asked = Clock::now();
            ASSERT_TRUE(stub->Now(&context, proto::TimeRequest(), &now).ok());
            answers.push_back(Clock::now() - asked);
            poll(nullptr, 0, 100);
        }
    }
    const double share = (services.Used() - used) / std::chrono::duration<double>(Clock::now() - start);
    // A service that watched these connections busily, or gave each a thread, would take a core or more; served as
    // their bytes come, they take about a tenth of one under the sanitizers, more or less with the machine's speed.
    EXPECT_LT(share, 0.3) << "of a core";
    // A request as a device makes it, and none that waits for the crowd; the slowest of them bears the machine's load
    // too.
    std::ranges::sort(answers);
    EXPECT_LT(answers[answers.size() / 2], 100ms);
    EXPECT_LT(answers.back(), 1s);
    // And a device that asks afresh is told the time.
    const auto time = Services::AskTime(fmt::format("127.0.0.1:{}", services.port), services.Credential(), 5s);
    EXPECT_LT(std::chrono::abs(time - std::chrono::system_clock::now()), 1s);
    for (const int socket : crowd) close(socket);
}

/// Carries each connection to the port on loopback on to `port`, from the address `from`: a device elsewhere on the
/// school's network, for as long as it lives.
class Forwarder {
public:
    Forwarder(std::string from, std::uint16_t port)
        : _listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)),
          _thread([this, from = std::move(from), port](std::stop_token stop) { Run(stop, from, port); }) {}
    ~Forwarder() {
        _thread.request_stop();
        _thread.join();
        close(_listener);
    }
    std::uint16_t Port() {
        const std::scoped_lock lock(_mutex);
        _bound.wait(_mutex, [this] { return _port != 0; });
        return _port;
    }

private:
    void Run(std::stop_token stop, const std::string& from, std::uint16_t port) {
        sockaddr_in where{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof where;
        if (bind(_listener, reinterpret_cast<sockaddr*>(&where), size) != 0 || listen(_listener, 16) != 0 ||
            getsockname(_listener, reinterpret_cast<sockaddr*>(&where), &size) != 0)
            throw std::system_error(errno, std::generic_category(), "The forwarder cannot listen on loopback");
        {
            const std::scoped_lock lock(_mutex);
            _port = ntohs(where.sin_port);
        }
        _bound.notify_all();
        std::vector<std::pair<int, int>> pairs;
        while (!stop.stop_requested()) {
            std::vector<pollfd> watched{{_listener, POLLIN, 0}};
            for (const auto& [a, b] : pairs) watched.insert(watched.end(), {{a, POLLIN, 0}, {b, POLLIN, 0}});
            poll(watched.data(), watched.size(), 50);
            if (watched[0].revents & POLLIN)
                if (const int caller = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC); caller >= 0) {
                    const int onward = ConnectFrom(from, port);
                    if (onward >= 0)
                        pairs.emplace_back(caller, onward);
                    else
                        close(caller);
                }
            // Those that were watched: a pair just taken waits for the next round.
            for (std::size_t i = 0; i < (watched.size() - 1) / 2; ++i) {
                bool ended = false;
                for (const auto [in, out, revents] :
                     {std::tuple(pairs[i].first, pairs[i].second, watched[1 + 2 * i].revents),
                      std::tuple(pairs[i].second, pairs[i].first, watched[2 + 2 * i].revents)}) {
                    if (!revents) continue;
                    char buffer[1 << 16];
                    const ssize_t read = recv(in, buffer, sizeof buffer, 0);
                    ended |= read <= 0 || send(out, buffer, std::size_t(read), MSG_NOSIGNAL) != read;
                }
                if (ended) close(pairs[i].first), close(pairs[i].second), pairs[i] = {-1, -1};
            }
            std::erase(pairs, std::pair(-1, -1));
        }
        for (const auto& [a, b] : pairs) close(a), close(b);
    }

    int _listener;
    std::mutex _mutex;
    std::condition_variable_any _bound;
    std::uint16_t _port = 0;
    std::jthread _thread;
};

/// The process's resident memory, in bytes.
std::int64_t ResidentBytes(int process) {
    std::ifstream status(fmt::format("/proc/{}/statm", process));
    std::int64_t pages = 0, resident = 0;
    status >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(ServicesUnderSiege, OneDeviceThatAsksForAllItCanGetsNoMoreThanItsShare) {
    Services::RaiseOpenFileLimit();
    // A disk of a gibibyte, so that the test fills no more of this machine's.
    ServicesProcess services({Program()}, {"--disk-bytes", std::to_string(1 << 30)});
    const Path credential = services.Credential();
    // The teacher and the student are elsewhere on the network; the greedy device floods from 127.0.0.1.
    Forwarder classroom("127.0.0.3", services.port);
    const std::uint16_t classroomPort = classroom.Port();

    std::atomic<bool> stop = false;
    std::atomic<int> sessions = 0, matches = 0, uploads = 0;
    std::vector<std::jthread> greedy;
    const auto channel = [&](std::uint16_t port) {
        grpc::ChannelArguments arguments;
        // A channel of its own for each, so that each has a connection of its own.
        arguments.SetInt("osmira.unique", int(greedy.size()));
        return grpc::CreateCustomChannel(fmt::format("127.0.0.1:{}", port),
                                         Services::DeviceCredential::Read(credential).ChannelCredentials(), arguments);
    };
    for (int i = 0; i < 24; ++i)
        greedy.emplace_back([&, stub = proto::MatchService::NewStub(channel(services.port))] {
            while (!stop) {
                grpc::ClientContext session;
                const auto stream = stub->Connect(&session, proto::ConnectRequest());
                proto::SessionStarted started;
                if (!stream->Read(&started)) continue;
                ++sessions;
                while (!stop) {
                    grpc::ClientContext context;
                    context.AddMetadata("session", started.session());
                    proto::CreateMatchRequest request;
                    request.set_max_clients(4);
                    for (const char* key : {"Name", "Description", "ServerType", "ApplicationMode", "Uri"}) {
                        proto::Entry& entry = *request.add_data();
                        entry.set_key(key);
                        entry.mutable_value()->set_text(std::string(3000, 'x'));
                    }
                    proto::MatchReply reply;
                    if (stub->CreateMatch(&context, request, &reply).ok()) ++matches;
                }
                session.TryCancel();
            }
        });
    for (int i = 0; i < 6; ++i)
        greedy.emplace_back([&, stub = proto::SharedDataController::NewStub(channel(services.port))] {
            const std::string chunk(4 << 20, 'x');
            while (!stop) {
                grpc::ClientContext group;
                proto::CreateDataGroupRequest create;
                create.set_timeout_seconds(600);
                proto::DataGroupId id;
                if (!stub->CreateDataGroup(&group, create, &id).ok()) continue;
                grpc::ClientContext context;
                proto::DataId reply;
                const auto writer = stub->AddNewDataInChunks(&context, &reply);
                proto::DataChunk piece;
                piece.set_group_id(id.id());
                piece.set_chunk(chunk);
                for (int n = 0; n < 64 && !stop && writer->Write(piece); ++n) {
                }
                piece.set_is_last(true);
                writer->WriteLast(piece, {});
                if (writer->Finish().ok()) ++uploads;
            }
        });

    // The flood goes on for half a minute; the teacher opens a room in the middle of it, and the student finds it.
    std::int64_t peak = 0;
    const auto watchFor = [&](std::chrono::seconds time) {
        for (const auto end = Clock::now() + time; Clock::now() < end; poll(nullptr, 0, 200))
            peak = std::max(peak, ResidentBytes(services.Id()));
    };
    watchFor(15s);
    const auto stub = proto::MatchService::NewStub(grpc::CreateChannel(
        fmt::format("127.0.0.1:{}", classroomPort), Services::DeviceCredential::Read(credential).ChannelCredentials()));
    grpc::ClientContext teacherSession, studentSession;
    proto::SessionStarted teacher, student;
    ASSERT_TRUE(stub->Connect(&teacherSession, proto::ConnectRequest())->Read(&teacher));
    const auto studentStream = stub->Connect(&studentSession, proto::ConnectRequest());
    ASSERT_TRUE(studentStream->Read(&student));
    grpc::ClientContext create;
    create.AddMetadata("session", teacher.session());
    proto::CreateMatchRequest room;
    room.set_max_clients(4);
    proto::Entry& name = *room.add_data();
    name.set_key("Name");
    name.mutable_value()->set_text("The teacher's room");
    proto::MatchReply created;
    ASSERT_TRUE(stub->CreateMatch(&create, room, &created).ok());
    watchFor(15s);

    grpc::ClientContext list;
    list.AddMetadata("session", student.session());
    proto::GetMatchListRequest query;
    query.set_results_per_page(100);
    query.set_include_match_data(true);
    proto::MatchList listed;
    ASSERT_TRUE(stub->GetMatchList(&list, query, &listed).ok());
    EXPECT_TRUE(std::ranges::any_of(listed.matches(),
                                    [&](const proto::Match& match) { return match.id() == created.match().id(); }));
    grpc::ClientContext join;
    join.AddMetadata("session", student.session());
    proto::JoinMatchRequest joining;
    joining.set_match_id(created.match().id());
    proto::MatchReply joined;
    EXPECT_TRUE(stub->JoinMatch(&join, joining, &joined).ok());
    stop = true;
    greedy.clear();
    teacherSession.TryCancel();
    studentSession.TryCancel();

    EXPECT_GT(sessions, 0);
    EXPECT_GT(matches, 0);
    EXPECT_GT(uploads, 0);
    // What the notes on the services promise.
    EXPECT_LT(peak, std::int64_t(1) << 30);
    RecordProperty("sessions", sessions.load());
    RecordProperty("matches", matches.load());
    RecordProperty("uploads", uploads.load());
    RecordProperty("peak_megabytes", int(peak >> 20));
}

/// A matchmaking session of a device of the school's, held open for as long as this lives.
class Session {
public:
    Session(std::uint16_t port, const Path& credential)
        : _stub(proto::MatchService::NewStub(grpc::CreateChannel(
              fmt::format("127.0.0.1:{}", port), Services::DeviceCredential::Read(credential).ChannelCredentials()))),
          _stream(_stub->Connect(&_context, proto::ConnectRequest())) {
        EXPECT_TRUE(_stream->Read(&_started));
    }
    ~Session() { _context.TryCancel(); }

    const std::string& Ticket() const { return _started.voice_ticket(); }
    std::uint64_t Create() {
        proto::CreateMatchRequest request;
        request.set_max_clients(4);
        proto::MatchReply reply;
        EXPECT_TRUE(Call(&proto::MatchService::Stub::CreateMatch, request, reply).ok());
        return reply.match().id();
    }
    void Join(std::uint64_t match) {
        proto::JoinMatchRequest request;
        request.set_match_id(match);
        proto::MatchReply reply;
        EXPECT_TRUE(Call(&proto::MatchService::Stub::JoinMatch, request, reply).ok());
    }

private:
    template <class Request, class Reply>
    grpc::Status Call(grpc::Status (proto::MatchService::Stub::*method)(grpc::ClientContext*, const Request&, Reply*),
                      const Request& request, Reply& reply) {
        grpc::ClientContext context;
        context.AddMetadata("session", _started.session());
        return ((*_stub).*method)(&context, request, &reply);
    }

    std::unique_ptr<proto::MatchService::Stub> _stub;
    grpc::ClientContext _context;
    std::unique_ptr<grpc::ClientReader<proto::SessionStarted>> _stream;
    proto::SessionStarted _started;
};

TEST(ServicesUnderSiege, LetIntoARelaysRoomOnlyTheMembersOfItsMatchWhereverTheirSessionsAre) {
    // The relay runs apart from the matchmaking, and knows its sessions and matches through the store alone.
    const RedisServer redis;
    ServicesProcess matchmaking({Program()}, {"--parts", "matchmaking", "--store", redis.Address()});
    ServicesProcess relay({Program()}, {"--parts", "relay", "--store", redis.Address(), "--ticket-seconds", "1"});
    const Path credential = matchmaking.Credential();
    Session teacher(matchmaking.port, credential), student(matchmaking.port, credential),
        outsider(matchmaking.port, credential);
    const std::uint64_t match = teacher.Create();
    student.Join(match);
    // The outsider is a device of the school's too, with a match of its own, but not in the teacher's.
    outsider.Create();

    auto room = Net::RelayTransport("127.0.0.1", relay.relayPort, [&] {
                    return teacher.Ticket();
                })->Listen({.listenAddress = "127.0.0.1"}, 4);
    for (const auto limit = Clock::now() + 20s; !room->ServerAddress() && Clock::now() < limit;) room->Poll();
    ASSERT_TRUE(room->ServerAddress());
    // Each knows the room's address and code, as the match list tells every device of the school.
    const Bytes foreign{6, 6, 6};
    std::vector<std::unique_ptr<Stranger>> strangers;
    strangers.push_back(std::make_unique<Stranger>("an outsider", *room, outsider.Ticket(), foreign));
    strangers.push_back(std::make_unique<Stranger>("one with no ticket", *room, std::nullopt, foreign));
    const auto joined = CallRoom(relay.relayPort, *room, student.Ticket());
    ExpectOnlyTheStudentIn(*room, *joined, strangers);
}

} // namespace
