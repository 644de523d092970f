/*
 * Wraps a non-blocking IPv4 datagram socket that can also broadcast. The constructor opens and
 * binds it and the destructor closes it, so a constructed object always has a bound socket. Send
 * and Receive work directly on the system's queues, and both return at once.
 */
#include "engine/net/backend/udp_socket.h"

#include "engine/core/log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine::Net {
namespace {

/// Room for the largest datagram; a longer one is cut short, and then refused by its reader.
constexpr std::size_t MaxDatagram = 65535;

} // namespace

UdpSocket::UdpSocket(std::uint16_t port, bool shared) {
    _socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_socket < 0) throw std::runtime_error(fmt::format("Cannot open a UDP socket: {}", std::strerror(errno)));
    const int on = 1;
    // Without this option the system refuses to send to a broadcast address.
    setsockopt(_socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    // Sharing has to be set before bind, which is where a port in use is refused.
    if (shared) setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);

    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_ANY)}};
    socklen_t size = sizeof address;
    // getsockname writes the bound address back, so a request for port 0 ends with the port that
    // the system picked.
    if (bind(_socket, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // The reason is taken before close, which may overwrite errno. The close is needed because
        // a throwing constructor never runs the destructor.
        const std::string reason = std::strerror(errno);
        close(_socket);
        throw std::runtime_error(fmt::format("Cannot listen on UDP port {}: {}", port, reason));
    }
    _port = ntohs(address.sin_port);
}

UdpSocket::~UdpSocket() {
    close(_socket);
}

bool UdpSocket::Send(const Endpoint& to, ByteView bytes) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(to.port)};
    // Only dotted addresses pass inet_pton; a host name is not looked up and counts as a failed
    // send.
    const bool sent = inet_pton(AF_INET, to.address.c_str(), &address.sin_addr) == 1 &&
                      sendto(_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                             sizeof address) == ssize_t(bytes.size());
    // The flag is set by the first failure and never reset, so later failures stay silent even
    // after a success in between.
    if (!sent && !std::exchange(_sendFailed, true))
        Log::Warning("Cannot send to {}:{}: {}", to.address, to.port, std::strerror(errno));
    return sent;
}

std::optional<UdpSocket::Datagram> UdpSocket::Receive() {
    _buffer.resize(MaxDatagram);
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t received =
        recvfrom(_socket, _buffer.data(), _buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
    // An empty queue and a real error look alike to the caller. A datagram of zero bytes is
    // neither, and is returned with empty bytes.
    if (received < 0) return std::nullopt;
    Bytes bytes(_buffer.begin(), _buffer.begin() + received);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    return Datagram{std::move(bytes), {text, ntohs(from.sin_port)}};
}

} // namespace Engine::Net
