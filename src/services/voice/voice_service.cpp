/*
 * Serves voice sessions over gRPC and forwards speech over UDP, with `VoiceTable` deciding who
 * hears what. A login creates a `SessionStream`, which queues the table's events and writes them
 * one by one until either side ends it. The thread in `Forward` gives each datagram to the table
 * and sends out what it returns; speech from other processes arrives through the exchange's
 * listener and leaves by the same socket. The destructor stops both sources before it closes that
 * socket.
 */
#include "services/voice/voice_service.h"

#include "engine/core/log.h"
#include "services/matchmaking/match_filters.h"
#include "services/server/answer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <deque>

namespace Services {
namespace {

using namespace osmira::services;

// Binds a UDP socket and writes the port actually taken back into `port`: with 0 the system picks
// one, and getsockname tells which.
int OpenMediaSocket(const std::string& address, std::uint16_t& port) {
    sockaddr_in where{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}};
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    socklen_t size = sizeof where;
    if (handle < 0 || inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1 ||
        bind(handle, reinterpret_cast<sockaddr*>(&where), size) != 0 ||
        getsockname(handle, reinterpret_cast<sockaddr*>(&where), &size) != 0) {
        // Read before `close`, which may overwrite errno.
        const std::string why = std::strerror(errno);
        if (handle >= 0) close(handle);
        throw std::runtime_error(fmt::format("Cannot take the voice port {}:{} (UDP): {}", address, port, why));
    }
    port = ntohs(where.sin_port);
    return handle;
}

} // namespace

/// One session's stream of events. Events are written one at a time, in the order in which they came.
class VoiceService::SessionStream final : public grpc::ServerWriteReactor<VoiceEvent> {
public:
    SessionStream(VoiceTable& table, const std::string& peer, const LoginRequest& request)
        : _table(table), _outbox(std::make_shared<Outbox>()) {
        // Set before the session opens, because the table may use the callbacks from then on, and
        // they need a stream to write to.
        _outbox->stream = this;
        std::optional<LoggedIn> loggedIn;
        grpc::Status refused(grpc::StatusCode::UNAVAILABLE, "The service is stopping");
        try {
            // The callbacks hold the outbox, not the stream, so the table may still call them
            // after the stream has deleted itself.
            loggedIn = _table.OpenSession(
                request.display_name(), request.ticket(),
                [outbox = _outbox](const VoiceEvent& event) { outbox->Push(event); },
                [outbox = _outbox](const std::string& reason) { outbox->End(reason); });
        } catch (const RefusedCall& refusal) {
            refused = grpc::Status(StatusCodeOf(refusal.reason), refusal.what());
        }
        if (!loggedIn) {
            // Marks the stream as finished, so that a later cancel does not call `Finish` a second
            // time. `_secret` stays empty, and `OnDone` then ends no session.
            _outbox->ending = _outbox->finished = true;
            Finish(refused);
            return;
        }
        _secret = loggedIn->session();
        Engine::Log::Info("A voice session began for participant {}, from {}", loggedIn->participant_key(), peer);
        VoiceEvent first;
        *first.mutable_logged_in() = std::move(*loggedIn);
        _outbox->Push(first);
    }

private:
    /// What the table's events and the stream share; it outlives the stream. A write is started only while none is
    /// outstanding, and the stream is finished only once none is.
    struct Outbox {
        // Recursive, so that a call made under the lock may lead back here on the same thread.
        std::recursive_mutex mutex;
        SessionStream* stream = nullptr;
        // gRPC reads the front event until its write is done, so it must stay in place. Adding to
        // the back of a deque does not move the others.
        std::deque<VoiceEvent> events;
        bool writing = false, ending = false, finished = false;
        /// What the stream ends with.
        grpc::Status status = grpc::Status::OK;

        void Push(const VoiceEvent& event) {
            const std::scoped_lock lock(mutex);
            if (!stream || ending) return;
            events.push_back(event);
            // Only a push that finds no write under way starts one. Of three quick events, the
            // first is started here and the other two by `OnWriteDone`.
            if (!std::exchange(writing, true)) stream->StartWrite(&events.front());
        }
        void FinishIfIdle() {
            // Call it with the mutex held. During a write it does nothing, and `OnWriteDone` calls
            // it again; `finished` keeps `Finish` to a single call.
            if (writing || std::exchange(finished, true)) return;
            events.clear();
            stream->Finish(status);
        }
        /// When the table ends the session, from any thread.
        void End(const std::string& reason) {
            const std::scoped_lock lock(mutex);
            // The first ending wins: a later reason does not replace the status already chosen.
            if (!stream || std::exchange(ending, true)) return;
            status = grpc::Status(grpc::StatusCode::PERMISSION_DENIED, reason);
            FinishIfIdle();
        }
    };

    void OnWriteDone(bool ok) override {
        const std::scoped_lock lock(_outbox->mutex);
        _outbox->events.pop_front();
        if (!ok) _outbox->ending = true;
        // Once the stream is ending, events still queued are dropped rather than written.
        if (_outbox->ending || _outbox->events.empty()) {
            _outbox->writing = false;
            if (_outbox->ending) _outbox->FinishIfIdle();
            return;
        }
        StartWrite(&_outbox->events.front());
    }
    // A cancelled stream still has to be finished, since gRPC calls `OnDone` only after that.
    void OnCancel() override { End(); }
    void OnDone() override {
        // Called without the outbox's mutex, so the table may call back into the outbox from here.
        if (!_secret.empty()) _table.EndSession(_secret);
        {
            const std::scoped_lock lock(_outbox->mutex);
            // Cleared under the lock: a push or end already running completes first, and later
            // ones find no stream.
            _outbox->stream = nullptr;
        }
        delete this;
    }
    void End() {
        const std::scoped_lock lock(_outbox->mutex);
        _outbox->ending = true;
        _outbox->FinishIfIdle();
    }

    VoiceTable& _table;
    std::shared_ptr<Outbox> _outbox;
    std::string _secret;
};

// Members are set up in the order of their declaration. Opening the socket puts the real port into
// `_mediaPort` before the table copies it, and the forwarding thread starts last, when all that it
// uses exists.
VoiceService::VoiceService(const Setup& setup)
    : _mediaPort(setup.mediaPort),
      _socket(OpenMediaSocket(setup.listenAddress, _mediaPort)),
      _exchange(setup.exchange),
      _table(
          {.mediaPort = _mediaPort, .mediaHost = setup.mediaHost, .passes = setup.passes, .exchange = setup.exchange}),
      _forwarder([this] { Forward(); }) {
    if (!_exchange) return;
    // Registered only now because the functions use the table and the socket from the exchange's
    // thread.
    _exchange->Listen({.roster = [this](const VoiceExchange::Roster& roster) { _table.Hear(roster); },
                       .speech = [this](const VoiceExchange::Speech& speech) { Send(_table.Hear(speech)); },
                       .departure =
                           [passes = setup.passes](const std::string& digest, std::optional<std::uint64_t> match) {
                               if (passes) passes->Heard(digest, match);
                           }});
}

VoiceService::~VoiceService() {
    // Returns once no listener call is running, so nothing from the exchange reaches the table or
    // the socket any more. The forwarding thread is joined next, and only then can the socket be
    // closed.
    if (_exchange) _exchange->Listen({});
    _stopping = true;
    _forwarder.join();
    close(_socket);
}

grpc::ServerWriteReactor<VoiceEvent>* VoiceService::Login(Context* context, const LoginRequest* request) {
    // The stream owns itself and is deleted in its `OnDone`.
    return new SessionStream(_table, context->peer(), *request);
}

grpc::ServerUnaryReactor* VoiceService::Answer(Context* context, const std::function<void(const std::string&)>& work) {
    return AnswerForSession(context, "A voice call", "The voice service failed", work);
}

grpc::ServerUnaryReactor* VoiceService::JoinChannel(Context* context, const ChannelRequest* request,
                                                    ChannelJoined* reply) {
    // The work refers to this method's arguments by reference, so it must not run after the method
    // has returned.
    return Answer(context, [&](const std::string& secret) {
        reply->set_channel(_table.Join(secret, request->match(), request->pass(), request->channel()));
    });
}

grpc::ServerUnaryReactor* VoiceService::LeaveChannel(Context* context, const ChannelRequest* request, VoiceDone*) {
    return Answer(context,
                  [&](const std::string& secret) { _table.Leave(secret, request->match(), request->channel()); });
}

// Runs on the forwarding thread and on the exchange's. It does not wait: a datagram that the
// socket cannot take at once is lost, as late speech is of little use.
void VoiceService::Send(const std::vector<VoiceTable::Datagram>& datagrams) const {
    for (const VoiceTable::Datagram& datagram : datagrams) {
        // Address and port are still in network order, as `Forward` received them, so they are not
        // converted.
        sockaddr_in to{.sin_family = AF_INET, .sin_port = datagram.to.port, .sin_addr = {datagram.to.address}};
        sendto(_socket, datagram.bytes.data(), datagram.bytes.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&to),
               sizeof to);
    }
}

void VoiceService::Forward() {
    // One byte more than the largest packet. A longer datagram is cut to 1401 bytes and so still
    // fails the size check, where a cut to 1400 would pass it.
    std::vector<std::uint8_t> buffer(VoicePacket::MostBytes + 1);
    pollfd waiting{.fd = _socket, .events = POLLIN, .revents = 0};
    auto swept = std::chrono::steady_clock::now();
    while (!_stopping) {
        // Checked before the wait on each pass, so it comes due both in silence and under steady
        // traffic.
        if (std::chrono::steady_clock::now() - swept >= std::chrono::seconds(2)) {
            _table.ForgetTheDead();
            swept = std::chrono::steady_clock::now();
        }
        // Wakes now and then to see whether it should stop.
        if (poll(&waiting, 1, 100) <= 0) continue;
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t got =
            recvfrom(_socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
        // Skips errors and empty datagrams alike.
        if (got <= 0) continue;
        Send(_table.Route(std::span(buffer).first(std::size_t(got)),
                          {.address = from.sin_addr.s_addr, .port = from.sin_port}));
    }
}

} // namespace Services
