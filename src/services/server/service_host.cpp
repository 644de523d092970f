#include "services/server/service_host.h"

#include "engine/core/log.h"
#include "services/matchmaking/match_service.h"
#include "services/server/time_server.h"
#include "services/shared_data/shared_data_service.h"
#include "services/voice/voice_service.h"

#include <grpcpp/grpcpp.h>

namespace Services {
namespace {

/// A remote call carries at most this: a chunk of shared data is 9,000,000 bytes, the match calls far smaller. An
/// answer may be larger, a whole block of shared data.
constexpr int MaxCallSize = 16 << 20;
/// The largest frame that HTTP/2 allows, and how far ahead a stream may send.
constexpr int LargestFrame = (1 << 24) - 1, TransferWindow = 64 << 20;

std::vector<std::string> DefaultNames() {
    std::vector<std::string> names{MachineName(), "localhost", "127.0.0.1"};
    if (names[0] == names[1]) names.erase(names.begin());
    return names;
}

} // namespace

ServiceHost::ServiceHost(Setup setup) : _setup(std::move(setup)) {
    if (_setup.certificates)
        _certificates = *_setup.certificates;
    else if (_setup.matchmaking || _setup.sharedData || _setup.voice)
        _certificates = Certificates::MakeIfMissing(_setup.dataFolder / "tls",
                                                    _setup.names.empty() ? DefaultNames() : _setup.names);

    if (_setup.matchmaking || _setup.relay) _store = OpenMatchStore(_setup.store);
    if (_setup.matchmaking)
        _matchService = std::make_unique<MatchService>(MatchTable::Setup{.store = *_store, .passes = &_passes});
    if (_setup.sharedData)
        _sharedData =
            std::make_unique<SharedDataService>(SharedDataTable::Setup{.folder = _setup.dataFolder / "shared"});
    if (_setup.voice)
        _voice = std::make_unique<VoiceService>(VoiceService::Setup{
            .listenAddress = _setup.listenAddress, .mediaPort = _setup.voicePort, .passes = &_passes});
    if (_matchService || _sharedData || _voice) {
        grpc::SslServerCredentialsOptions tls;
        tls.pem_key_cert_pairs.push_back({_certificates.KeyPem(), _certificates.CertificatePem()});
        grpc::ServerBuilder builder;
        int port = 0;
        builder.AddListeningPort(fmt::format("{}:{}", _setup.listenAddress, _setup.callPort),
                                 grpc::SslServerCredentials(tls), &port);
        if (_matchService) builder.RegisterService(_matchService.get());
        if (_sharedData) builder.RegisterService(_sharedData.get());
        if (_voice) builder.RegisterService(_voice.get());
        builder.SetMaxReceiveMessageSize(MaxCallSize);
        // A client that vanishes without a word, its machine switched off, is noticed within half a minute.
        builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIME_MS, 10'000);
        builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, 10'000);
        builder.AddChannelArgument(GRPC_ARG_HTTP2_MIN_RECV_PING_INTERVAL_WITHOUT_DATA_MS, 5'000);
        builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 1);
        // A scan is tens of megabytes: large frames and a wide window carry it at the speed of the connection.
        builder.AddChannelArgument(GRPC_ARG_HTTP2_MAX_FRAME_SIZE, LargestFrame);
        builder.AddChannelArgument(GRPC_ARG_HTTP2_STREAM_LOOKAHEAD_BYTES, TransferWindow);
        _server = builder.BuildAndStart();
        if (!_server || port == 0)
            throw std::runtime_error(
                fmt::format("Cannot serve the remote calls on {}:{}", _setup.listenAddress, _setup.callPort));
        _callPort = std::uint16_t(port);
    }
    if (_setup.time) _time = std::make_unique<TimeServer>(_setup.listenAddress, _setup.timePort);
    if (_setup.relay) {
        Relay::Setup relay = _setup.relaySetup;
        relay.listenAddress = _setup.listenAddress;
        _relay = std::make_unique<Relay>(std::move(relay), *_store);
    }
}

ServiceHost::~ServiceHost() {
    _relay.reset();
    if (_matchService) _matchService->Close();
    if (_voice) _voice->Close();
    // Open sessions are cut off at once, which ends their matches.
    if (_server) _server->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(1));
    if (_server) _server->Wait();
    _sharedData.reset();
    _voice.reset();
}

std::uint16_t ServiceHost::TimePort() const {
    return _time ? _time->Port() : 0;
}

std::vector<std::string> ServiceHost::Describe() const {
    std::vector<std::string> lines;
    if (_server) {
        lines.push_back(fmt::format("Authority certificate: {}", _certificates.authority.string()));
        if (_matchService)
            lines.push_back(fmt::format("Matchmaking on {}:{} (TCP, TLS), with the {} store", _setup.listenAddress,
                                        _callPort, _setup.store.starts_with("redis") ? "Redis" : "memory"));
        if (_sharedData)
            lines.push_back(fmt::format("Shared data on {}:{} (TCP, TLS), in {}", _setup.listenAddress, _callPort,
                                        (_setup.dataFolder / "shared").string()));
        if (_voice)
            lines.push_back(fmt::format("Voice on {}:{} (TCP, TLS), its speech on {}:{} (UDP)", _setup.listenAddress,
                                        _callPort, _setup.listenAddress, _voice->MediaPort()));
    }
    if (_relay)
        lines.push_back(fmt::format(
            "Relay on {}:{} (UDP), rooms on {} (UDP), reached as {}", _setup.listenAddress, _relay->Server().Port(),
            _setup.relaySetup.firstRoomPort == 0
                ? std::string("any port")
                : fmt::format("ports {} to {}", _setup.relaySetup.firstRoomPort, _setup.relaySetup.lastRoomPort),
            _relay->Server().Address()));
    if (_time) lines.push_back(fmt::format("Network time on http://{}:{}/ (TCP)", _setup.listenAddress, _time->Port()));
    return lines;
}

} // namespace Services
