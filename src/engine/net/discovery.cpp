/*
 * Runs both ends of a search over UDP: `_listener` hears requests and answers them, `_searcher`
 * sends requests and hears the answers. An open socket is what marks each role as active, and
 * `Poll` serves both once a frame, then repeats the request when it is due. The subclass supplies
 * and reads the contents, while the handshake is added and checked here.
 */
#include "engine/net/discovery.h"

#include "engine/core/log.h"
#include "engine/net/backend/udp_socket.h"
#include "engine/net/session.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"

namespace Engine::Net {
namespace {

/// A flood is spread over several frames.
constexpr int MaxDatagramsInOneFrame = 256;

} // namespace

DiscoveryBase::DiscoveryBase(Setup setup) : _setup(std::move(setup)) {}

DiscoveryBase::~DiscoveryBase() = default;

void DiscoveryBase::OnCreate() {
    EveryFrame(Phase::Input).Subscribe([this] { Poll(); }).AddTo(Disposable());
}

std::uint16_t DiscoveryBase::AdvertisedPort() const {
    return _listener ? _listener->Port() : 0;
}

void DiscoveryBase::AdvertiseServer() {
    _searcher.reset();
    // The search has ended by now even if opening the port throws. A listener already open is
    // kept.
    if (!_listener) _listener = std::make_unique<UdpSocket>(_setup.port, true);
}

void DiscoveryBase::StartDiscovery() {
    // Port 0 lets the system choose a free one. Servers reply to the address a request came from,
    // so they need not know it beforehand.
    if (!_searcher) _searcher = std::make_unique<UdpSocket>(0, false);
    BroadcastRequest();
}

void DiscoveryBase::BroadcastRequest() {
    if (!_searcher) return;
    Writer request;
    request.Write(_setup.handshake);
    request.Append(WriteRequest());
    _requestFailed = !_searcher->Send({_setup.broadcastAddress, _setup.port}, request.Take());
    // Set even when sending failed, so a failure is tried again after the interval, not in each
    // frame.
    _nextRequest = Time::Now(TimeBase::Real) + _setup.interval;
}

void DiscoveryBase::StopDiscovery() {
    _listener.reset();
    _searcher.reset();
}

// A datagram of 20 bytes yields the last 12; one of exactly 8 yields an empty view, not none. The
// view points into the datagram, which must outlive it.
std::optional<ByteView> DiscoveryBase::Open(ByteView datagram) const {
    if (datagram.size() < sizeof _setup.handshake) return std::nullopt;
    Reader reader(datagram);
    if (reader.Read<std::int64_t>() != _setup.handshake) return std::nullopt;
    return datagram.subspan(sizeof _setup.handshake);
}

void DiscoveryBase::Refuse(const Endpoint& from, const std::exception& error) {
    // One warning for the component's lifetime, shared by both sockets.
    if (!std::exchange(_refused, true))
        Log::Warning("Discovery: refused a datagram from {}: {}", from.address, error.what());
}

void DiscoveryBase::Poll() {
    // Datagrams with another handshake count towards the limit too.
    for (int count = 0; _listener && count < MaxDatagramsInOneFrame; ++count) {
        const auto datagram = _listener->Receive();
        if (!datagram) break;
        const Endpoint from{datagram->from.address, datagram->from.port};
        const auto request = Open(datagram->bytes);
        if (!request) continue;
        try {
            if (const std::optional<Bytes> answer = AnswerRequest(*request, from)) {
                Writer reply;
                reply.Write(_setup.handshake);
                reply.Append(*answer);
                _listener->Send(datagram->from, reply.Take());
            }
        } catch (const WireError& error) {
            // A `WireError` is blamed on the sender and logged once; other failures are this
            // program's own and are logged each time.
            Refuse(from, error);
        } catch (const std::exception& error) {
            Log::Error("Discovery cannot answer: {}", error.what());
        }
    }

    // `ReadAnswer` may stop the search, so the socket is tested before each datagram.
    for (int count = 0; _searcher && count < MaxDatagramsInOneFrame; ++count) {
        const auto datagram = _searcher->Receive();
        if (!datagram) break;
        const Endpoint from{datagram->from.address, datagram->from.port};
        const auto answer = Open(datagram->bytes);
        if (!answer) continue;
        try {
            ReadAnswer(*answer, from);
        } catch (const WireError& error) {
            Refuse(from, error);
        }
    }

    // Without `activeDiscovery` the search stays open for answers but repeats nothing. The
    // tolerance lets a request that is due a hair after this frame go now.
    if (!_searcher || !_setup.activeDiscovery || Time::Now(TimeBase::Real) + TimeTolerance < _nextRequest) return;
    if (Service<NetworkSession>().IsActive())
        _searcher.reset();
    else
        BroadcastRequest();
}

} // namespace Engine::Net
