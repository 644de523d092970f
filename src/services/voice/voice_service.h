#pragma once

#include "services/contract/voice.grpc.pb.h"
#include "services/voice/voice_table.h"

#include <atomic>
#include <thread>

namespace Services {

/// The voice part of the service: sessions, the channels of rooms' matches and their participants as remote calls, and
/// a UDP port that takes each participant's sealed speech and forwards it to the others of its channel. A client opens
/// its session with `Login`, showing the ticket of its matchmaking session, and the stream carries the session's events
/// for as long as it lasts; when the stream ends, the session leaves its channels, and when the matchmaking session
/// ends, so does the stream.
class VoiceService final : public osmira::services::VoiceService::CallbackService {
public:
    struct Setup {
        std::string listenAddress = "0.0.0.0";
        /// UDP; 0 for a free one.
        std::uint16_t mediaPort = 47803;
        /// How devices reach this process, when they call it through a balancer at another address; empty when they
        /// reach it where they call it.
        std::string mediaHost;
        /// Those of the matchmaking beside it, which let its sessions log in and its members into a room's channels;
        /// they must outlive the service. None lets nobody in.
        RoomPasses* passes = nullptr;
        /// Joins the voice of the other processes on the same store, which then share the passes; none for a process
        /// alone. It must outlive the service.
        VoiceExchange* exchange = nullptr;
    };

    /// Throws `std::runtime_error` if it cannot listen.
    explicit VoiceService(const Setup& setup);
    ~VoiceService() override;

    /// Refuses new sessions; the server's shutdown ends the open ones.
    void Close() { _table.Close(); }
    std::uint16_t MediaPort() const { return _mediaPort; }
    VoiceTable& Table() { return _table; }

private:
    using Context = grpc::CallbackServerContext;
    class SessionStream;

    grpc::ServerWriteReactor<osmira::services::VoiceEvent>*
    Login(Context* context, const osmira::services::LoginRequest* request) override;
    grpc::ServerUnaryReactor* JoinChannel(Context* context, const osmira::services::ChannelRequest* request,
                                          osmira::services::ChannelJoined* reply) override;
    grpc::ServerUnaryReactor* LeaveChannel(Context* context, const osmira::services::ChannelRequest* request,
                                           osmira::services::VoiceDone* reply) override;

    grpc::ServerUnaryReactor* Answer(Context* context, const std::function<void(const std::string& secret)>& work);
    /// The media port's own thread.
    void Forward();
    void Send(const std::vector<VoiceTable::Datagram>& datagrams) const;

    /// The port asked for, until the socket says which it took.
    std::uint16_t _mediaPort;
    int _socket;
    VoiceExchange* _exchange;
    VoiceTable _table;
    std::atomic<bool> _stopping = false;
    std::thread _forwarder;
};

} // namespace Services
