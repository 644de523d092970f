// The services as an outsider on the school's network meets them, with nothing but their address and authority, and
// as a device of the school's that asks for too much.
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

#include <fstream>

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
        }
    }
    ~ServicesProcess() {
        _process->Terminate();
        _process->EndWithin(10s);
        EXPECT_TRUE(_process->Finish().Clean());
    }

    Path Credential() const { return _data / "tls/device.pem"; }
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

    std::uint16_t port = 0;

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
    ServicesProcess services({Program()});
    // A handshake's first bytes, and then one more each second.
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
    auto slowest = Clock::duration();
    for (int step = 0; step < 3; ++step) {
        for (const int socket : crowd) (void)!send(socket, "\0", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        for (const auto until = Clock::now() + 1s; Clock::now() < until;) {
            grpc::ClientContext context;
            context.set_deadline(std::chrono::system_clock::now() + 5s);
            proto::TimeReply now;
            const auto asked = Clock::now();
            ASSERT_TRUE(stub->Now(&context, proto::TimeRequest(), &now).ok());
            slowest = std::max(slowest, Clock::now() - asked);
            poll(nullptr, 0, 100);
        }
    }
    const double share = (services.Used() - used) / std::chrono::duration<double>(Clock::now() - start);
    EXPECT_LT(share, 0.1) << "of a core";
    EXPECT_LT(slowest, 100ms);
    // And a device that asks afresh is told the time.
    const auto time = Services::AskTime(fmt::format("127.0.0.1:{}", services.port), services.Credential(), 5s);
    EXPECT_LT(std::chrono::abs(time - std::chrono::system_clock::now()), 1s);
    for (const int socket : crowd) close(socket);
}

} // namespace
