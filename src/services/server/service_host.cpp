/*
 * Builds the switched-on services from one setup and runs them until destruction. The gRPC server
 * has no listening port of its own: a `ConnectionGate` accepts the TCP connections and hands each
 * descriptor to gRPC's external acceptor, where the TLS handshake and the calls follow.
 * Matchmaking, voice and relay use one match store, and a Redis address as the store also moves
 * the shared data there and links the voices of several processes. The parts refer to one another
 * by plain pointers and references, so the order in which they are made and ended matters.
 */
#include "services/server/service_host.h"

#include "engine/core/log.h"
#include "services/matchmaking/match_service.h"
#include "services/server/connection_gate.h"
#include "services/server/time_service.h"
#include "services/shared_data/redis_shared_data.h"
#include "services/shared_data/shared_data_service.h"
#include "services/voice/voice_exchange.h"
#include "services/voice/voice_service.h"

#include <grpcpp/grpcpp.h>

namespace Services {
namespace {

/// A remote call carries at most this: a chunk of shared data is 9,000,000 bytes, the match calls far smaller. An
/// answer may be larger, a whole block of shared data.
constexpr int MaxCallSize = 16 << 20;
/// The largest frame that HTTP/2 allows, and how far ahead a stream may send.
constexpr int LargestFrame = (1 << 24) - 1, TransferWindow = 64 << 20;

// If the machine has no name of its own, `MachineName` gives "localhost" too, and the first copy
// is dropped so that the name does not stand twice in the list.
std::vector<std::string> DefaultNames() {
    std::vector<std::string> names{MachineName(), "localhost", "127.0.0.1"};
    if (names[0] == names[1]) names.erase(names.begin());
    return names;
}

} // namespace

ServiceHost::ServiceHost(Setup setup) : _setup(std::move(setup)) {
    const bool calls = _setup.matchmaking || _setup.sharedData || _setup.voice || _setup.time;
    const auto names = _setup.names.empty() ? DefaultNames() : _setup.names;
    // Given certificates win even over a renewal. A renewal happens also when no remote call is
    // served, while a relay alone otherwise leaves the certificates empty.
    if (_setup.certificates)
        _certificates = *_setup.certificates;
    else if (_setup.renewCertificates)
        _certificates = Certificates::Renew(_setup.dataFolder / "tls", names);
    else if (calls)
        _certificates = Certificates::MakeIfMissing(_setup.dataFolder / "tls", names);

    // Opened first, because the exchange, the match service and the relay are each handed the
    // store itself. Shared data and time alone open none.
    if (_setup.matchmaking || _setup.relay || _setup.voice) _store = OpenMatchStore(_setup.store);
    if (SharedByAll() && (_setup.matchmaking || _setup.voice)) {
        // The processes' voices are one, and a pass that one gives lets its holder in on every other.
        _exchange = std::make_unique<VoiceExchange>(_setup.store, *_store);
        _passes.Share(_exchange->SharedKey("passes"), *_exchange);
    }
    if (_setup.matchmaking)
        _matchService = std::make_unique<MatchService>(
            MatchTable::Setup{.store = *_store, .limits = _setup.limits, .passes = &_passes});
    if (_setup.sharedData)
        _sharedData = std::make_unique<SharedDataService>(
            SharedByAll() ? std::unique_ptr<SharedDataStore>(std::make_unique<RedisSharedData>(
                                RedisSharedData::Setup{.address = _setup.store, .limits = _setup.limits}))
                          : std::make_unique<SharedDataTable>(SharedDataTable::Setup{
                                .folder = _setup.dataFolder / "shared", .limits = _setup.limits}));
    if (_setup.voice)
        _voice = std::make_unique<VoiceService>(VoiceService::Setup{.listenAddress = _setup.listenAddress,
                                                                    .mediaPort = _setup.voicePort,
                                                                    .passes = &_passes,
                                                                    .exchange = _exchange.get()});
    if (_setup.time) _time = std::make_unique<TimeService>();
    if (calls) {
        // Only a device that shows a certificate of the service's authority gets past the handshake.
        grpc::SslServerCredentialsOptions tls(GRPC_SSL_REQUEST_AND_REQUIRE_CLIENT_CERTIFICATE_AND_VERIFY);
        tls.pem_root_certs = _certificates.AuthorityPem();
        tls.pem_key_cert_pairs.push_back({_certificates.KeyPem(), _certificates.CertificatePem()});
        // The total is the smaller of the setting and three quarters of the open-file limit: a
        // limit of 1024 gives 768, while 20,000 gives 15,000 and so the default setting of 4096
        // holds.
        const Limits& limits = _setup.limits;
        // The rest of the descriptors are for everything else: the relay's rooms, uploads under way, the store.
        _gate = std::make_unique<ConnectionGate>(
            ConnectionGate::Setup{.address = _setup.listenAddress,
                                  .port = _setup.callPort,
                                  .perAddress = limits.connectionsPerAddress,
                                  .total = std::min(limits.connections, RaiseOpenFileLimit() * 3 / 4)});
        grpc::ServerBuilder builder;
        // Has to be asked for before the server is built. The credentials given here apply to the
        // connections that the gate hands over.
        _acceptor = builder.experimental().AddExternalConnectionAcceptor(
            grpc::ServerBuilder::experimental_type::ExternalConnectionType::FROM_FD, grpc::SslServerCredentials(tls));
        // The builder keeps plain pointers, so each service has to live until the server has shut
        // down.
        if (_matchService) builder.RegisterService(_matchService.get());
        if (_sharedData) builder.RegisterService(_sharedData.get());
        if (_voice) builder.RegisterService(_voice.get());
        if (_time) builder.RegisterService(_time.get());
        builder.SetMaxReceiveMessageSize(MaxCallSize);
        builder.AddChannelArgument(GRPC_ARG_SERVER_HANDSHAKE_TIMEOUT_MS,
                                   int(std::chrono::milliseconds(limits.handshake).count()));
        // A client that vanishes without a word, its machine switched off, is noticed within half a minute.
        builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIME_MS, 10'000);
        // A ping goes out after 10 s without traffic and has 10 s to be answered, so a dead
        // connection ends after about 20 s.
        builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, 10'000);
        // Clients may ping as often as every 5 s on a quiet connection; under gRPC's far longer
        // default, such pings would get them disconnected.
        builder.AddChannelArgument(GRPC_ARG_HTTP2_MIN_RECV_PING_INTERVAL_WITHOUT_DATA_MS, 5'000);
        builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 1);
        // A scan is tens of megabytes: large frames and a wide window carry it at the speed of the connection.
        builder.AddChannelArgument(GRPC_ARG_HTTP2_MAX_FRAME_SIZE, LargestFrame);
        builder.AddChannelArgument(GRPC_ARG_HTTP2_STREAM_LOOKAHEAD_BYTES, TransferWindow);
        _server = builder.BuildAndStart();
        if (!_server)
            throw std::runtime_error(
                fmt::format("Cannot serve the remote calls on {}:{}", _setup.listenAddress, _setup.callPort));
        _callPort = _gate->Port();
        // Comes once the server can take connections; those that arrived since the gate began to
        // listen have waited in the system's queue. The lambda holds a bare pointer to the
        // acceptor, so the gate's thread must end before the acceptor goes.
        _gate->Start([acceptor = _acceptor.get()](int listener, int socket) {
            grpc::experimental::ExternalConnectionAcceptor::NewConnectionParameters connection;
            connection.listener_fd = listener;
            connection.fd = socket;
            acceptor->HandleNewConnection(&connection);
        });
    }
    if (_setup.relay) {
        Relay::Setup relay = _setup.relaySetup;
        relay.listenAddress = _setup.listenAddress;
        _relay = std::make_unique<Relay>(std::move(relay), *_store);
    }
}

// The relay goes first, while the store that it was given still exists. Then the gate, whose
// destructor joins its thread, so that nothing is handed to a server that is shutting down.
ServiceHost::~ServiceHost() {
    _relay.reset();
    _gate.reset();
    if (_matchService) _matchService->Close();
    if (_voice) _voice->Close();
    // Open sessions are cut off at once, which ends their matches.
    if (_server) _server->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(1));
    if (_server) _server->Wait();
    // Only after `Wait`, when no handler can be using them any longer. The voice also has to go
    // before the exchange that it points to.
    _sharedData.reset();
    _voice.reset();
}

bool ServiceHost::SharedByAll() const {
    return _setup.store.starts_with("redis://");
}

int ServiceHost::OpenConnections() const {
    return _gate ? _gate->Open() : 0;
}

std::vector<std::string> ServiceHost::Describe() const {
    std::vector<std::string> lines;
    if (_server) {
        if (_certificates.device.empty())
            lines.push_back(fmt::format("Devices need a certificate that {} signed", _certificates.authority.string()));
        else
            lines.push_back(
                fmt::format("Copy to each device, as its servicesAuthority: {}", _certificates.device.string()));
        if (_matchService)
            lines.push_back(fmt::format("Matchmaking on {}:{} (TCP, TLS), with the {} store", _setup.listenAddress,
                                        _callPort, SharedByAll() ? "Redis" : "memory"));
        if (_sharedData)
            lines.push_back(fmt::format("Shared data on {}:{} (TCP, TLS), in {}", _setup.listenAddress, _callPort,
                                        SharedByAll() ? _setup.store : (_setup.dataFolder / "shared").string()));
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
    // The time service is itself a remote call, so `_time` implies a running server and a
    // `_callPort` that is set.
    if (_time) lines.push_back(fmt::format("Network time on {}:{} (TCP, TLS)", _setup.listenAddress, _callPort));
    return lines;
}

} // namespace Services
