/*
 * Starts two service processes on one Redis with haproxy in front, and steers the balancer by text
 * commands on its admin socket. Each change of routing ends in `AwaitStates`, which reads the
 * statistics table until both servers show the wanted state, so a test can connect as soon as the
 * call returns. An index means the same process in `_processes`, `_killed` and `Names`.
 */
#include "support/service_cluster.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

namespace Testing {
namespace {

using namespace std::chrono_literals;

/// A figure of each server, by its name, from the balancer's table of them.
std::map<std::string, std::string> FiguresIn(const std::string& figures, std::size_t column) {
    // The table is comma-separated, one server to a line: with `column` 2, "services,one,0" gives
    // {"one", "0"}. Lines too short for the column are passed over, as are other proxies and the
    // BACKEND total.
    std::map<std::string, std::string> states;
    std::istringstream lines(figures);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        // The proxy, the server, and then the figures.
        if (fields.size() > column && fields[0] == "services" && fields[1] != "BACKEND")
            states[fields[1]] = fields[column];
    }
    return states;
}

constexpr std::array<const char*, 2> Names = {"one", "two"};
/// Of the table's columns: the connections handed on in all, and the state.
constexpr std::size_t TotalColumn = 7, StateColumn = 17;

} // namespace

ServiceCluster::ServiceCluster() {
    const std::string store = _redis.Address();
    _processes[0] = std::make_unique<SchoolServices>(std::vector<std::string>{"--store", store});
    // The second shows the same certificate, for the same names, so that a device trusts either.
    const Engine::Path tls = _processes[0]->DataFolder() / "tls";
    _processes[1] = std::make_unique<SchoolServices>(
        std::vector<std::string>{"--store", store, "--certificate", (tls / "service.pem").string(), "--key",
                                 (tls / "service-key.pem").string(), "--authority", (tls / "authority.pem").string()});
    _balancerPort = std::uint16_t(FreePort());
    // The balancer inherits these from the environment, so they must be set, and still in scope,
    // when it starts below.
    const ScopedVariable admin("OSMIRA_BALANCER_ADMIN", (_folder / "admin.sock").string()),
        calls("OSMIRA_BALANCER_CALLS", fmt::format("127.0.0.1:{}", _balancerPort)),
        one("OSMIRA_SERVICES_ONE", fmt::format("127.0.0.1:{}", _processes[0]->CallPort())),
        two("OSMIRA_SERVICES_TWO", fmt::format("127.0.0.1:{}", _processes[1]->CallPort()));
    _balancer = std::make_unique<ChildProcess>(std::vector<std::string>{"haproxy", "-db", "-f", OSMIRA_BALANCER_SAMPLE},
                                               ChildProcess::Errors::Dropped);
    AwaitStates({true, true});
}

// Ends the balancer before the members go, as its socket lies in `_folder`. The processes then go
// before Redis, which is declared first.
ServiceCluster::~ServiceCluster() {
    _balancer->Terminate();
    _balancer->EndWithin(10s);
    _balancer->Finish();
}

std::string ServiceCluster::Where() const {
    return _processes[0]->WhereWithCallsAt(_balancerPort);
}

// haproxy closes the connection after its answer, so the read runs to the end of the stream. An
// unreachable socket gives an empty answer and no exception, which lets `AwaitStates` poll while
// the balancer is still starting.
std::string ServiceCluster::Command(const std::string& command) const {
    const int handle = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un where{.sun_family = AF_UNIX, .sun_path = {}};
    const std::string path = (_folder / "admin.sock").string();
    std::strncpy(where.sun_path, path.c_str(), sizeof where.sun_path - 1);
    std::string answer;
    if (handle >= 0 && connect(handle, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0) {
        const std::string line = command + "\n";
        if (write(handle, line.data(), line.size()) == ssize_t(line.size())) {
            char buffer[4096];
            for (ssize_t got; (got = read(handle, buffer, sizeof buffer)) > 0;) answer.append(buffer, std::size_t(got));
        }
    }
    if (handle >= 0) close(handle);
    return answer;
}

void ServiceCluster::AwaitStates(const std::array<bool, 2>& up) const {
    std::map<std::string, std::string> states;
    const auto expected = [&](std::size_t index) {
        // A server missing from the table gets an empty state here, which counts as not up. Only
        // the prefix is compared, because haproxy can add check counts, as in "UP 1/3".
        const std::string& state = states[Names[index]];
        return up[index] ? state.starts_with("UP") : !state.starts_with("UP");
    };
    for (const auto limit = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < limit;) {
        states = FiguresIn(Command("show stat"), StateColumn);
        if (expected(0) && expected(1)) return;
        std::this_thread::sleep_for(50ms);
    }
    FAIL() << "The balancer sees the processes as " << states["one"] << " and " << states["two"];
}

int ServiceCluster::Connections(int index) const {
    return std::stoi(FiguresIn(Command("show stat"), TotalColumn).at(Names.at(std::size_t(index))));
}

void ServiceCluster::Steer(int index) {
    // `Steer(1)` drains "one", readies "two" and waits for {false, true}. The chosen process must
    // still be running, or the wait fails the test.
    for (std::size_t i = 0; i < Names.size(); ++i)
        Command(fmt::format("set server services/{} state {}", Names[i], int(i) == index ? "ready" : "drain"));
    AwaitStates({index == 0, index == 1});
}

void ServiceCluster::Balance() {
    // A killed process gets no command and is expected to stay down: after `Kill(0)` the wait is
    // for {false, true}.
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (!_killed[i]) Command(fmt::format("set server services/{} state ready", Names[i]));
    AwaitStates({!_killed[0], !_killed[1]});
}

void ServiceCluster::Kill(int index) {
    // Set first, since the wait below reads it. The other server must be ready, not drained, for
    // that wait to succeed.
    _killed.at(std::size_t(index)) = true;
    _processes.at(std::size_t(index))->Kill();
    AwaitStates({!_killed[0], !_killed[1]});
}

} // namespace Testing
