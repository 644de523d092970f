#pragma once

#include "support/child_process.h"
#include "support/redis_server.h"
#include "support/room_peer.h"

#include <array>
#include <memory>

namespace Testing {

/// Two service processes with every part on one Redis, behind the balancer of the sample configuration, all on
/// loopback. Each connection that a device makes goes to one process, as the balancer chooses, or as `Steer` says.
class ServiceCluster {
public:
    ServiceCluster();
    ~ServiceCluster();
    /// As `RoomPeer::Setup::services` takes them: the balancer's address, and the first process's relay.
    std::string Where() const;
    /// New connections go to process `index` alone, from when it returns; those already open stay where they are.
    void Steer(int index);
    /// New connections go to either again.
    void Balance();
    /// As a crash would end it; the balancer sends new connections to the other once it has seen it gone.
    void Kill(int index);
    /// The connections that the balancer has handed to process `index` since it started.
    int Connections(int index) const;
    SchoolServices& Process(int index) { return *_processes.at(std::size_t(index)); }
    std::uint16_t BalancerPort() const { return _balancerPort; }
    const RedisServer& Store() const { return _redis; }

private:
    /// The balancer's answer to an operator's command on its admin socket.
    std::string Command(const std::string& command) const;
    /// Until the balancer sees each process in the state that it should have.
    void AwaitStates(const std::array<bool, 2>& up) const;

    RedisServer _redis;
    std::array<std::unique_ptr<SchoolServices>, 2> _processes;
    TemporaryFolder _folder;
    std::uint16_t _balancerPort = 0;
    std::unique_ptr<ChildProcess> _balancer;
    std::array<bool, 2> _killed{};
};

} // namespace Testing
