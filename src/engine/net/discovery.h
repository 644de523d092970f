#pragma once

#include "engine/net/wire.h"
#include "engine/scene/component.h"

#include <optional>

namespace Engine::Net {

class UdpSocket;

/// Finds servers on the local network without any service. A searcher broadcasts a request over UDP, at once and then
/// every `interval`, and each server that advertises itself answers the sender directly. Every datagram starts with the
/// int64 `handshake`; one with another value is dropped, so only programs that share it see each other.
///
/// This is the part that owns the sockets; a subclass, usually through `Discovery`, says what a request and an answer
/// hold. Datagrams are taken at the frame's input, so requests and answers reach it on the main thread, in the order
/// in which they arrived. Disabling the component stops it.
class DiscoveryBase : public Component {
public:
    struct Setup {
        std::int64_t handshake = 0;
        /// Where servers listen for requests.
        std::uint16_t port = 47777;
        /// Where requests go. On loopback, as tests run, "127.255.255.255" reaches every socket on the port.
        std::string broadcastAddress = "255.255.255.255";
        /// While searching, send the request again every `interval` of real time.
        bool activeDiscovery = true;
        Seconds interval{3};
    };
    struct Endpoint {
        std::string address;
        std::uint16_t port = 0;
    };

    explicit DiscoveryBase(Setup setup);
    ~DiscoveryBase() override;

    const Setup& GetSetup() const { return _setup; }
    /// Stops searching and answers requests from now on. Throws a `std::runtime_error` if the port cannot be opened.
    void AdvertiseServer();
    /// Opens the socket that hears the answers, if it is not open, and sends the request now. While this program is in
    /// a room, the next request that is due stops the search instead.
    void StartDiscovery();
    /// Sends the request again now; harmless when not searching.
    void BroadcastRequest();
    /// Stops both answering and searching.
    void StopDiscovery();

    bool IsAdvertising() const { return bool(_listener); }
    bool IsSearching() const { return bool(_searcher); }
    /// The last request could not be sent, as to a broadcast address that this device has no way to.
    bool RequestFailed() const { return _requestFailed; }
    /// The port that it answers on, which is the setup's unless that was 0; 0 while not advertising.
    std::uint16_t AdvertisedPort() const;

protected:
    /// A server's answer to a request, without the handshake, or none.
    virtual std::optional<Bytes> AnswerRequest(ByteView request, const Endpoint& from) = 0;
    /// The request that the search sends, without the handshake.
    virtual Bytes WriteRequest() = 0;
    virtual void ReadAnswer(ByteView answer, const Endpoint& from) = 0;

private:
    void OnCreate() override;
    void OnDisable() override { StopDiscovery(); }

    void Poll();
    /// The datagram's bytes after the handshake, or none if it has another.
    std::optional<ByteView> Open(ByteView datagram) const;
    void Refuse(const Endpoint& from, const std::exception& error);

    Setup _setup;
    std::unique_ptr<UdpSocket> _listener, _searcher;
    Instant _nextRequest{};
    bool _refused = false, _requestFailed = false;
};

/// Discovery with typed records, each read and written by its `WireFields`:
///
///     struct Request { std::int64_t id; friend auto WireFields(Request& r) { return std::tie(r.id); } };
template <class Request, class Answer>
class Discovery : public DiscoveryBase {
public:
    using DiscoveryBase::DiscoveryBase;

protected:
    /// A server answers `request`, or with none does not.
    virtual std::optional<Answer> ProcessRequest(const Request& request, const Endpoint& from) = 0;
    virtual Request GetRequest() = 0;
    virtual void ProcessResponse(const Answer& answer, const Endpoint& from) = 0;

private:
    std::optional<Bytes> AnswerRequest(ByteView request, const Endpoint& from) final {
        const std::optional<Answer> answer = ProcessRequest(Decode<Request>(request), from);
        return answer ? std::optional(Encode(*answer)) : std::nullopt;
    }
    Bytes WriteRequest() final { return Encode(GetRequest()); }
    void ReadAnswer(ByteView answer, const Endpoint& from) final { ProcessResponse(Decode<Answer>(answer), from); }
};

} // namespace Engine::Net
