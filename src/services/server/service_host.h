#pragma once

#include "services/matchmaking/room_passes.h"
#include "services/relay/relay.h"
#include "services/server/certificates.h"
#include "services/server/limits.h"

#include <memory>
#include <optional>

namespace grpc { // NOLINT(readability-identifier-naming): the library's
class Server;
namespace experimental { // NOLINT(readability-identifier-naming): the library's
class ExternalConnectionAcceptor;
}
} // namespace grpc

namespace Services {

class MatchService;
class MatchStore;
class ConnectionGate;
class SharedDataService;
class TimeService;
class VoiceExchange;
class VoiceService;

/// The whole service program, less its command line: the parts that are switched on, on their ports, with one match
/// store. It starts in the constructor and stops in the destructor; every part serves on threads of its own.
class ServiceHost {
public:
    struct Setup {
        std::string listenAddress = "0.0.0.0";
        /// TCP, with TLS: the remote calls, the network time's too.
        std::uint16_t callPort = 47800;
        /// UDP: the voice's speech.
        std::uint16_t voicePort = 47803;
        bool matchmaking = true, sharedData = true, time = true, relay = true, voice = true;
        /// The relay's own ports and the address that it gives; the listening address and the store are the host's.
        Relay::Setup relaySetup;
        /// "memory", or "redis://HOST:PORT", which holds the shared data too, for every process that names it.
        std::string store = "memory";
        /// Keeps the certificates, unless they are given, and the shared data in `shared/` with the memory store.
        Engine::Path dataFolder;
        std::optional<Certificates> certificates;
        /// Makes the certificates and the devices' file anew, which refuses the old file.
        bool renewCertificates = false;
        /// How clients name this machine, for a certificate that is made here.
        std::vector<std::string> names;
        Limits limits;
    };

    /// Throws `std::runtime_error` if a part cannot start.
    explicit ServiceHost(Setup setup);
    ~ServiceHost();

    const Certificates& Tls() const { return _certificates; }
    /// 0 for a part that is off.
    std::uint16_t CallPort() const { return _callPort; }
    /// The remote calls' connections that are open now, as last counted.
    int OpenConnections() const;
    MatchStore& Store() { return *_store; }
    /// Null when the part is off.
    Relay* GetRelay() const { return _relay.get(); }
    /// Null when the part is off.
    SharedDataService* SharedData() const { return _sharedData.get(); }
    /// Null when the part is off.
    VoiceService* Voice() const { return _voice.get(); }
    RoomPasses& Passes() { return _passes; }

    /// Where each part serves, one line each, for the one who started the program.
    std::vector<std::string> Describe() const;

private:
    /// Whether the store is one that several processes share.
    bool SharedByAll() const;

    Setup _setup;
    Certificates _certificates;
    /// The matchmaking gives them, and the voice checks them.
    RoomPasses _passes;
    std::unique_ptr<MatchStore> _store;
    /// Only with a store that several processes share.
    std::unique_ptr<VoiceExchange> _exchange;
    std::unique_ptr<MatchService> _matchService;
    std::unique_ptr<SharedDataService> _sharedData;
    std::unique_ptr<VoiceService> _voice;
    std::unique_ptr<TimeService> _time;
    std::unique_ptr<ConnectionGate> _gate;
    std::unique_ptr<grpc::experimental::ExternalConnectionAcceptor> _acceptor;
    std::unique_ptr<grpc::Server> _server;
    std::unique_ptr<Relay> _relay;
    std::uint16_t _callPort = 0;
};

} // namespace Services
