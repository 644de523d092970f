/*
 * Keeps one login to a gRPC voice service and carries the speech beside it in sealed UDP
 * datagrams. A detached thread reads the login's stream and queues its events in a shared session;
 * each frame empties that queue and updates channels, participants and the link's speakers.
 * Joining and leaving are unary calls that run off the main thread, and the login and the join
 * check after waiting whether they were given up meanwhile. Channel, mute and push-to-talk changes
 * all meet in one method that decides where speech goes. Channels can be joined only after the
 * login has completed, and logging out drops them all.
 */
#include "services/voice/voice_client.h"

#include "engine/audio/voice_link.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"
#include "services/client/channel_wait.h"
#include "services/client/device_credential.h"
#include "services/contract/voice.grpc.pb.h"
#include "services/voice/voice_packet.h"

#include <arpa/inet.h>
#include <grpcpp/grpcpp.h>
#include <netdb.h>

#include <cmath>
#include <cstring>
#include <deque>

using namespace Engine;

namespace Services {

namespace proto = osmira::services;
using Stub = proto::VoiceService::Stub;

/// What the session's own thread and the main thread share.
struct VoiceClient::Session {
    // Belongs to the login stream alone. A gRPC client context serves a single call, so each login
    // makes a new session and each unary call a context of its own.
    grpc::ClientContext context;
    std::shared_ptr<Stub> stub;
    std::atomic<bool> open = false, ended = false;
    /// Set by the client as it logs out, which also cancels the stream.
    std::atomic<bool> givenUp = false;
    /// Written before `open` or `ended` is set, and read after.
    proto::LoggedIn loggedIn;
    // The address is settled before `open`, while the reason is written only before `ended`, so it
    // must not be read on `open` alone.
    std::string reason, mediaAddress;
    std::mutex mutex;
    /// Guarded by the mutex: the events that came after the login.
    std::deque<proto::VoiceEvent> events;
};

namespace {

/// A UDP socket that never blocks, which talks to one address and hears only it.
class MediaSocket {
public:
    /// Throws `std::runtime_error` if it cannot.
    MediaSocket(const std::string& address, std::uint16_t port)
        : _socket(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
          _to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}} {
        // `inet_pton` takes only a dotted IPv4 address, so a host's name must be resolved before
        // it gets here.
        if (_socket < 0 || inet_pton(AF_INET, address.c_str(), &_to.sin_addr) != 1) {
            // The destructor does not run for an object whose constructor throws, so the
            // descriptor must be closed here.
            if (_socket >= 0) close(_socket);
            throw std::runtime_error(fmt::format("Cannot open a socket for speech to {}:{}", address, port));
        }
    }
    ~MediaSocket() { close(_socket); }
    // A copy would hold the same descriptor, and the two destructors would close it twice.
    MediaSocket(const MediaSocket&) = delete;
    MediaSocket& operator=(const MediaSocket&) = delete;

    void Send(std::span<const std::uint8_t> datagram) {
        // A datagram that cannot be sent is lost, with no second try. Only the first failure is
        // logged, as speech would otherwise fill the log with the same line.
        if (sendto(_socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&_to), sizeof _to) <
                0 &&
            !std::exchange(_sendFailed, true))
            Log::Warning("Cannot send speech: {}", std::strerror(errno));
    }
    /// The next datagram from the address, if one has come.
    std::optional<std::vector<std::uint8_t>> Receive() {
        // Loops so that a stranger's datagram is skipped instead of being taken for an empty
        // queue.
        for (;;) {
            sockaddr_in from{};
            socklen_t size = sizeof from;
            // The buffer holds one byte more than the largest packet. `recvfrom` cuts what does
            // not fit, so an oversized datagram arrives with a length above the limit and cannot
            // pass for one of exactly that size.
            const ssize_t got =
                recvfrom(_socket, _buffer.data(), _buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
            // The socket does not block, so an empty queue also ends here, as an error; other
            // errors are treated alike.
            if (got < 0) return std::nullopt;
            // Both sides are in network byte order, so they compare without conversion.
            if (from.sin_addr.s_addr == _to.sin_addr.s_addr && from.sin_port == _to.sin_port)
                return std::vector<std::uint8_t>(_buffer.begin(), _buffer.begin() + got);
        }
    }

private:
    int _socket;
    sockaddr_in _to;
    std::array<std::uint8_t, VoicePacket::MostBytes + 1> _buffer{};
    bool _sendFailed = false;
};

/// This participant's datagrams, to and from the service's media port, on the link's thread.
class MediaCarrier final : public VoiceCarrier {
public:
    MediaCarrier(const std::string& address, std::uint16_t port, std::uint32_t participant, const VoicePacket::Key& key)
        : _socket(address, port), _participant(participant), _key(key) {}

    /// The channel that speech goes to; 0 for none.
    std::atomic<std::uint32_t> channel = 0;
    /// Of speech, as it leaves, with what the datagrams add.
    std::atomic<std::uint64_t> bytesSent = 0;

    void Send(std::uint32_t sequence, std::span<const std::uint8_t> frame,
              const std::optional<Vec3>& position) override {
        // Read once, because the main thread may change the channel at any moment: the number that
        // is checked must be the one that is sent.
        const std::uint32_t to = channel;
        if (to == 0) return;
        // The kind tells the receiver whether the position means anything; for unplaced speech it
        // is only a zero filler.
        const auto datagram =
            VoicePacket{.kind = position ? VoicePacket::Kind::PlacedSpeech : VoicePacket::Kind::Speech,
                        .participant = _participant,
                        .channel = to,
                        .sequence = sequence,
                        .frame = {frame.begin(), frame.end()},
                        .position = position.value_or(Vec3())}
                .Seal(_key);
        _socket.Send(datagram);
        bytesSent += datagram.size();
    }

    void Receive(std::vector<Frame>& into) override {
        // The service learns from it where this participant is, also through a router that forgets a silent one.
        if (const auto now = std::chrono::steady_clock::now(); now - _lastHello > std::chrono::seconds(1)) {
            // Starts at the clock's epoch, so that the first call normally sends a hello at once.
            // Hellos go out with channel 0 too, unlike speech.
            _lastHello = now;
            _socket.Send(VoicePacket{.kind = VoicePacket::Kind::Hello,
                                     .participant = _participant,
                                     .channel = channel,
                                     .sequence = ++_helloSequence}
                             .Seal(_key));
        }
        // Empties the socket on each call, so that speech does not pile up in the system's queue.
        while (auto datagram = _socket.Receive()) {
            auto packet = VoicePacket::Open(*datagram, _key);
            // A datagram that does not open with this login's key, or is no speech, is dropped,
            // and the loop goes on to the next.
            if (!packet || !packet->IsSpeech()) continue;
            into.push_back(
                {packet->participant, packet->sequence, std::move(packet->frame),
                 packet->kind == VoicePacket::Kind::PlacedSpeech ? std::optional(packet->position) : std::nullopt});
        }
    }

private:
    MediaSocket _socket;
    std::uint32_t _participant;
    VoicePacket::Key _key;
    std::uint32_t _helloSequence = 0;
    std::chrono::steady_clock::time_point _lastHello{};
};

/// The IPv4 address of a host's name, in dotted form; empty if it has none.
std::string AddressOf(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // The result is null on failure and must not be freed then; on success the list is freed
    // below, once the text is copied out.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return "";
    char text[INET_ADDRSTRLEN] = {};
    // Takes the first address found. The cast holds because the hints ask for IPv4 only.
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
    freeaddrinfo(found);
    return text;
}

std::string HostOf(const std::string& address) {
    // "host:7000" gives "host". Without a colon `rfind` gives `npos`, and the whole text is
    // returned.
    return address.substr(0, address.rfind(':'));
}

} // namespace

/// The unary calls, each a coroutine that ends with the client.
struct VoiceClient::Calls {
    template <class Reply>
    using Method = grpc::Status (Stub::*)(grpc::ClientContext*, const proto::ChannelRequest&, Reply*);

    /// Nothing when the service refused or could not be reached, which is logged.
    template <class Reply>
    static Task<std::optional<Reply>> Invoke(VoiceClient& client, std::string what, Method<Reply> method,
                                             proto::ChannelRequest request) {
        // Calls need the session's name from the login, so before it or after a logout this
        // returns nothing, without a log line.
        if (client._loginState != VoiceLoginState::LoggedIn) co_return std::nullopt;
        // A share of its own keeps the stub and the login's answer alive if the client logs out
        // while the call runs.
        const std::shared_ptr<Session> session = client._session;
        const auto deadline = std::chrono::system_clock::now() +
                              std::chrono::duration_cast<std::chrono::milliseconds>(client._setup.requestTimeout);
        // The stub's call blocks until the answer or the deadline, so it runs away from the main
        // thread. The lambda captures no client, only values and the shared session.
        auto outcome = co_await RunDetached([session, deadline, method, request = std::move(request)] {
            grpc::ClientContext context;
            context.set_deadline(deadline);
            context.AddMetadata("session", session->loggedIn.session());
            std::pair<grpc::Status, Reply> result;
            result.first = ((*session->stub).*method)(&context, request, &result.second);
            return result;
        });
        if (!outcome.first.ok()) {
            Log::Warning("{}: {}", what, outcome.first.error_message());
            co_return std::nullopt;
        }
        co_return std::move(outcome.second);
    }

    static Task<> JoinAsync(VoiceClient& client, std::shared_ptr<VoiceChannel> channel) {
        const std::string what = fmt::format("Joining the voice channel {}", channel->Name());
        // A host registers its room's match once it has started, which may be after it asks for the channel.
        std::optional<RoomPass> pass;
        // Measured by the steady clock, so that setting the system's time neither shortens nor
        // prolongs the wait.
        const auto limit = std::chrono::steady_clock::now() + client._setup.roomPassTimeout;
        // Asks for the pass again at each check. Leaving the channel or logging out changes its
        // state, which ends the wait early.
        co_await WaitUntil([&client, &pass, channel, limit] {
            if (client._setup.roomPass) pass = client._setup.roomPass();
            return pass || channel->_state != VoiceChannelState::Connecting || std::chrono::steady_clock::now() > limit;
        });
        std::optional<proto::ChannelJoined> joined;
        if (!pass) {
            if (channel->_state == VoiceChannelState::Connecting) Log::Warning("{}: this device is in no room", what);
        } else {
            proto::ChannelRequest request;
            request.set_channel(channel->Name());
            request.set_match(pass->match);
            request.set_pass(pass->pass);
            // Kept for `DisconnectAsync`, which must name the same match even if the device has
            // since moved to another room.
            channel->_match = pass->match;
            joined = co_await Invoke(client, what, &Stub::JoinChannel, std::move(request));
        }
        // The channel was left or the client logged out during the wait. Whoever changed the state
        // also cleans up, so a late answer must not set it to connected.
        if (channel->_state != VoiceChannelState::Connecting) co_return;
        if (!joined) {
            channel->_state = VoiceChannelState::Disconnected;
            // Takes the failed channel off the list, so that a later `JoinChannel` with this name
            // starts a new attempt instead of finding the old one.
            std::erase(client._channels, channel);
            co_return;
        }
        // The number and the state must both be set before `UpdateTransmission`, which reads them
        // to open the way for speech.
        channel->_number = joined->channel();
        channel->_state = VoiceChannelState::Connected;
        client.UpdateTransmission();
    }
};

VoiceParticipant::VoiceParticipant(VoiceClient& client, std::string channel, std::uint32_t number, std::string key,
                                   bool isSelf)
    : _client(client), _channel(std::move(channel)), _number(number), _key(std::move(key)), _isSelf(isSelf) {}

void VoiceParticipant::SetLocallyMuted(bool muted) {
    _locallyMuted = muted;
    // Passes the mute on to the link at once. `Place` does nothing for this user's own participant
    // or without a link.
    if (_client) _client->Place(*this);
}

void VoiceParticipant::SetPosition(std::optional<Vec3> position) {
    _position = position;
    // Only the own position goes to the link, to leave with the speech; for anyone else the value
    // is merely stored.
    if (_isSelf && _client && _client->_link) _client->_link->SetPosition(position);
}

VoiceClient::VoiceClient(Setup setup) : _setup(std::move(setup)) {}

// May follow `OnDestroy`, which logs out too; a second logout finds nothing left to undo.
VoiceClient::~VoiceClient() {
    Logout();
}

void VoiceClient::OnDestroy() {
    Logout();
}

void VoiceClient::Login(const std::string& displayName) {
    // A second call while a login is under way or done is ignored, so there is one session at a
    // time.
    if (_loginState != VoiceLoginState::LoggedOut) return;
    LoginAsync(displayName);
}

// Takes the name by value, since the coroutine goes on after the caller's string may be gone.
Task<> VoiceClient::LoginAsync(std::string displayName) {
    _loginState = VoiceLoginState::LoggingIn;
    std::shared_ptr<grpc::ChannelCredentials> credentials;
    try {
        credentials = DeviceCredential::Read(_setup.authority).ChannelCredentials();
    } catch (const std::exception& error) {
        Log::Warning("The voice service cannot be called without the school's file: {}", error.what());
        // Back to logged out, so that `Login` can be tried again.
        _loginState = VoiceLoginState::LoggedOut;
        co_return;
    }
    grpc::ChannelArguments arguments;
    // After 10 s of quiet gRPC pings the service and waits 10 s for the answer, so a dead
    // connection ends the stream after about 20 s rather than leaving the login hanging.
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIME_MS, 10'000);
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, 10'000);
    arguments.SetInt(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 1);
    _grpc = grpc::CreateCustomChannel(_setup.address, credentials, arguments);

    const auto session = std::make_shared<Session>();
    session->stub = proto::VoiceService::NewStub(_grpc);
    _session = session;
    // Limits the wait for a connection. The stream itself gets no deadline, because it has to stay
    // open as long as the login.
    const auto deadline =
        std::chrono::system_clock::now() + std::chrono::duration_cast<std::chrono::milliseconds>(_setup.requestTimeout);
    // The session's thread reads its stream until it ends; it owns all that it touches.
    StartDetached([session, channel = _grpc, deadline, host = HostOf(_setup.address), displayName,
                   ticket = _setup.loginTicket ? _setup.loginTicket() : std::string()] {
        // Looking up a name can block, so it is done on this thread.
        session->mediaAddress = AddressOf(host);
        if (session->mediaAddress.empty()) {
            session->reason = fmt::format("{} has no IPv4 address", host);
        } else if (WaitForConnected(*channel, deadline, session->givenUp)) {
            proto::LoginRequest request;
            request.set_display_name(displayName);
            request.set_ticket(ticket);
            const auto stream = session->stub->Login(&session->context, request);
            proto::VoiceEvent event;
            // The first event has to be the login's answer, with a key of 32 bytes; anything else
            // leaves `open` unset, and the login fails.
            if (stream->Read(&event) && event.has_logged_in() && event.logged_in().media_key().size() == 32) {
                session->loggedIn = event.logged_in();
                // The service may name another host for speech. If it names none, or one that
                // cannot be resolved, speech goes to the host of the remote calls.
                if (const std::string& own = session->loggedIn.media_host(); !own.empty())
                    if (std::string address = AddressOf(own); !address.empty())
                        session->mediaAddress = std::move(address);
                // From here on the main thread may read the answer and the address, so this thread
                // writes neither again.
                session->open = true;
                while (stream->Read(&event)) {
                    // Locked only while the event is added: `Read` blocks for as long as nothing
                    // happens, and holding the mutex then would stall the main thread's frames.
                    const std::scoped_lock lock(session->mutex);
                    session->events.push_back(std::move(event));
                }
            }
            // `Finish` gives the stream's final status, which says why it ended.
            session->reason = stream->Finish().error_message();
        } else {
            session->reason = "the service does not answer";
        }
        // Set last, since it tells the main thread that the reason is ready.
        session->ended = true;
    });
    co_await WaitUntil([session] { return session->open || session->ended; });
    // Compares the session and not the login state, because a logout followed by a new login would
    // show `LoggingIn` again, but for another session.
    if (_session != session) co_return; // Logged out meanwhile.
    // Tests `open` and not `ended`: a stream that opened and has already ended passes here, and
    // `OnFrame` then reports the loss and logs out.
    if (!session->open) {
        Log::Warning("Cannot log in to the voice service at {}: {}", _setup.address, session->reason);
        _session.reset();
        _loginState = VoiceLoginState::LoggedOut;
        co_return;
    }

    std::string why;
    auto microphone = _setup.openMicrophone ? _setup.openMicrophone(why) : nullptr;
    // The flag is touched only if there is no microphone, and it lasts as long as the client, so
    // later logins do not repeat the message.
    if (!microphone && !std::exchange(_saidNoMicrophone, true))
        Log::Info("Voice: {}, so the others do not hear this device", why.empty() ? "there is no microphone" : why);
    AudioOutput& output = Service<AudioOutput>();
    if (!output.IsOpen() && !std::exchange(_saidNoDevice, true))
        Log::Info("Voice: there is no sound device, so the others are not heard here");
    VoicePacket::Key key{};
    // The session's thread let the login through only with a key of 32 bytes, so that is what gets
    // copied.
    std::ranges::copy(session->loggedIn.media_key(), key.begin());
    _link = std::make_unique<VoiceLink>(VoiceLink::Setup{
        .microphone = std::move(microphone),
        .carrier = std::make_unique<MediaCarrier>(session->mediaAddress, std::uint16_t(session->loggedIn.media_port()),
                                                  session->loggedIn.participant(), key),
        .output = &output});
    // No channel can have been joined yet, so this starts the new link silent and on channel 0.
    UpdateTransmission();
    Log::Info("Logged in to the voice service at {}", _setup.address);
    // Set before the event is raised, so that a subscriber can join channels right away;
    // `JoinChannel` refuses in any other state.
    _loginState = VoiceLoginState::LoggedIn;
    _loggedIn.OnNext();
}

void VoiceClient::Logout() {
    // Coroutines still waiting on a channel hold it themselves, and this state is what ends their
    // wait, so it is set before the list is cleared.
    for (const auto& channel : _channels) channel->_state = VoiceChannelState::Disconnected;
    _channels.clear();
    _transmitChannel.clear();
    _link.reset();
    if (_session) {
        // The thread ends its stream, and the service the session, which leaves its channels.
        _session->givenUp = true;
        // Wakes the thread if it is blocked reading the stream. The thread has its own share of
        // the session, so dropping this one does not free what it still uses.
        _session->context.TryCancel();
        _session.reset();
    }
    _loginState = VoiceLoginState::LoggedOut;
}

void VoiceClient::OnFrame() {
    if (!_session) return;
    // Taken before the end is checked, so that events which came just before the stream ended are
    // still handled.
    TakeEvents();
    // Looks at the session again because a subscriber may have logged out during `TakeEvents`. A
    // login that fails before it completes is left to `LoginAsync`.
    if (_session && _session->ended && _loginState == VoiceLoginState::LoggedIn) {
        Log::Warning("Lost the voice service: {}", _session->reason);
        Logout();
    }
}

void VoiceClient::TakeEvents() {
    std::deque<proto::VoiceEvent> events;
    {
        const std::scoped_lock lock(_session->mutex);
        // Swapping keeps the lock short, and subscribers are then called without it.
        events.swap(_session->events);
    }
    const std::uint32_t self = _session->loggedIn.participant();
    for (const proto::VoiceEvent& event : events) {
        const bool added = event.has_participant_added();
        const proto::Participant& told = added ? event.participant_added() : event.participant_removed();
        const auto channel = Find(told.channel());
        // A channel being left has already taken its speakers off the link, and a late event must
        // not put them back.
        if (!channel || channel->_state == VoiceChannelState::Disconnecting) continue;
        auto& participants = channel->_participants;
        const auto found = std::ranges::find(participants, told.participant(), &VoiceParticipant::Number);
        // Adding someone already listed changes nothing, nor does removing someone unknown.
        if (added && found == participants.end()) {
            auto participant = std::make_shared<VoiceParticipant>(*this, channel->Name(), told.participant(),
                                                                  told.participant_key(), told.participant() == self);
            participants.push_back(participant);
            // The participant is listed and placed before the event is raised, so a subscriber
            // finds it in the channel and can mute it at once.
            Place(*participant);
            _participantAdded.OnNext({channel, participant});
        } else if (!added && found != participants.end()) {
            // Moved out before the erase, so that it lives on for the event below.
            const std::shared_ptr<VoiceParticipant> participant = std::move(*found);
            participants.erase(found);
            if (_link) _link->RemoveSpeaker(participant->Number());
            if (participant->IsSelf()) {
                // The service took this device out, as when it left the room's match.
                Log::Info("Left the voice channel {}", channel->Name());
                for (const auto& other : participants)
                    if (_link) _link->RemoveSpeaker(other->Number());
                // The others are dropped without events of their own; only this device's removal
                // is raised.
                participants.clear();
                channel->_state = VoiceChannelState::Disconnected;
                std::erase(_channels, channel);
                // Finds the channel gone and stops the speech if it was going there.
                UpdateTransmission();
            }
            _participantRemoved.OnNext({channel, participant});
        }
    }
}

std::shared_ptr<VoiceChannel> VoiceClient::Find(const std::string& name) const {
    // Names are unique in the list, because `JoinChannel` adds a channel only when this finds
    // none.
    const auto found = std::ranges::find(_channels, name, &VoiceChannel::Name);
    return found == _channels.end() ? nullptr : *found;
}

void VoiceClient::JoinChannel(const std::string& name, VoiceChannelKind kind, bool transmit, VoicePlacement placement) {
    if (_loginState != VoiceLoginState::LoggedIn) {
        Log::Warning("Cannot join the voice channel {} before logging in", name);
        return;
    }
    // Also applies to a channel joined earlier, so joining again with `transmit` switches the
    // speech to it; its kind and placement stay as they were.
    if (transmit) _transmitChannel = name;
    if (!Find(name)) {
        auto channel = std::make_shared<VoiceChannel>(name, kind, placement);
        // Listed before the call goes out, so that participants told of before the answer comes
        // find their channel.
        _channels.push_back(channel);
        Calls::JoinAsync(*this, channel);
    }
    // A channel already connected gets the speech now. A new one is still connecting, so nothing
    // is sent until `JoinAsync` calls this again.
    UpdateTransmission();
}

Task<> VoiceClient::DisconnectAsync(std::shared_ptr<VoiceChannel> channel) {
    if (channel->_state == VoiceChannelState::Disconnected) co_return;
    if (channel->_state == VoiceChannelState::Disconnecting) {
        // Someone else is already leaving it, so this only waits for that to finish and sends no
        // second request.
        co_await WaitUntil([channel] { return channel->_state == VoiceChannelState::Disconnected; });
        co_return;
    }
    // Set before the wait: a join still under way then gives up, and `TakeEvents` ignores the
    // channel.
    channel->_state = VoiceChannelState::Disconnecting;
    // Silences the speakers now rather than after the service has answered.
    if (_link)
        for (const auto& participant : channel->_participants) _link->RemoveSpeaker(participant->Number());
    if (_transmitChannel == channel->Name()) _transmitChannel.clear();
    UpdateTransmission();
    proto::ChannelRequest request;
    request.set_channel(channel->Name());
    request.set_match(channel->_match);
    // The result is not looked at: refused or unanswered, which `Invoke` logs, the channel is
    // still closed here.
    co_await Calls::Invoke(*this, fmt::format("Leaving the voice channel {}", channel->Name()), &Stub::LeaveChannel,
                           std::move(request));
    channel->_state = VoiceChannelState::Disconnected;
    channel->_participants.clear();
    std::erase(_channels, channel);
}

std::uint64_t VoiceClient::SpeechBytesSent() const {
    // The cast holds because `LoginAsync` gives every link a `MediaCarrier`. Each login makes a
    // new one, so the count starts again from 0.
    return _link ? static_cast<const MediaCarrier&>(*_link->Carrier()).bytesSent.load() : 0;
}

void VoiceClient::SetInputMuted(bool muted) {
    _inputMuted = muted;
    UpdateTransmission();
}

void VoiceClient::SetPushToTalk(std::optional<bool> held) {
    _pushToTalk = held;
    UpdateTransmission();
}

void VoiceClient::SetOutputVolumeAdjustment(int decibels) {
    // 80 becomes 50 and -80 becomes -50. Speakers already present are placed again to hear the
    // change; later ones get it as they are added.
    _outputAdjustment = std::clamp(decibels, -50, 50);
    for (const auto& channel : _channels)
        for (const auto& participant : channel->_participants) Place(*participant);
}

void VoiceClient::UpdateTransmission() {
    if (!_link) return;
    const auto channel = Find(_transmitChannel);
    const bool connected = channel && channel->_state == VoiceChannelState::Connected;
    auto& carrier = static_cast<MediaCarrier&>(*_link->Carrier());
    // The number 0 makes the carrier drop speech, so nothing goes to a channel that is left or not
    // yet joined.
    carrier.channel = connected ? channel->_number : 0;
    // All three must agree: a connected channel, no mute, and the key held. Without push-to-talk
    // the key counts as held.
    _link->SetTransmitting(connected && !_inputMuted && _pushToTalk.value_or(true));
}

void VoiceClient::Place(const VoiceParticipant& participant) {
    if (!_link || participant.IsSelf()) return;
    const auto channel = Find(participant.Channel());
    // A participant kept by someone after its channel was left has no speaker to set.
    if (!channel) return;
    const bool positional = channel->Kind() == VoiceChannelKind::Positional;
    const VoicePlacement& placement = channel->Placement();
    // Decibels become a factor of amplitude: 0 gives 1, -20 gives 10^-1 = 0.1 and 20 gives 10. The
    // conversion to float comes before the division, which would otherwise drop the fraction and
    // turn -10 into 0.
    _link->SetSpeaker(participant.Number(), {.gain = std::pow(10.f, float(_outputAdjustment) / 20),
                                             .muted = participant.IsLocallyMuted(),
                                             .positional = positional,
                                             .fade = {.nearDistance = placement.conversationalDistance,
                                                      .farDistance = placement.audibleDistance,
                                                      .fade = placement.fadeIntensity}});
}

} // namespace Services
