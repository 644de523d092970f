/*
 * Runs the programs of a test as child processes and talks with them in lines of text.
 * `SchoolServices` learns its ports from what the services print, then leaves a thread to collect
 * their log. `RoomPeer` sends a line with `Tell` and takes its reply with `Hear`; its questions
 * and waits are built on that pair, so a `Tell` needs its own `Hear` before the next question, or
 * replies go to the wrong line. Both destructors end the program and fail the test on an unclean
 * end, unless it was killed.
 */
#include "support/room_peer.h"

#include "engine/core/files.h"
#include "engine/net/backend/udp_socket.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace Testing {
namespace {

/// How long a program may take to end, leak check and all.
constexpr std::chrono::seconds ExitLimit(30);

/// How it ended, and enough of its log to see why.
std::string Ending(const ChildProcess::Result& ended, const std::string& log) {
    // Being overdue is tested first, so it hides any signal or status. `std::min` keeps the
    // subtraction from wrapping when the log is shorter than 8000 characters.
    return fmt::format("{}:\n{}",
                       ended.overdue  ? fmt::format("it was still running after {} s", ExitLimit.count())
                       : ended.signal ? fmt::format("it was ended by signal {}", ended.signal)
                                      : fmt::format("it exited with {}", ended.status),
                       log.substr(log.size() - std::min<std::size_t>(log.size(), 8000)));
}

} // namespace

std::uint16_t FreeUdpPort() {
    return Engine::Net::UdpSocket(0, false).Port();
}

SchoolServices::SchoolServices(const std::vector<std::string>& options) : _options(options) {
    Start("0", "0");
}

void SchoolServices::Start(const std::string& callPort, const std::string& relayPort) {
    std::vector<std::string> command{(Engine::Folders::Share() / "../../bin/osmira-services").string(),
                                     "--listen",
                                     "127.0.0.1",
                                     "--port",
                                     callPort,
                                     "--voice-port",
                                     "0",
                                     "--relay-port",
                                     relayPort,
                                     "--room-ports",
                                     "0",
                                     "--public-address",
                                     "127.0.0.1",
                                     "--data-dir",
                                     _data.Path().string()};
    command.insert(command.end(), _options.begin(), _options.end());
    ChildProcess& process = _process.emplace(command);
    std::string call, relay;
    for (std::string line; line != "Ready";) {
        line = process.ReadLine();
        const auto after = [&](std::string_view start) {
            const auto at = line.find(start);
            // Five characters hold the longest port. After a shorter one they take in some of what
            // follows, as in "8080 (", which `std::stoi` below drops.
            return at == std::string::npos ? std::string() : line.substr(at + start.size(), 5);
        };
        if (line.starts_with("Matchmaking on ")) call = after("127.0.0.1:");
        if (line.starts_with("Relay on ")) relay = after("127.0.0.1:");
    }
    // Throws on empty text, so services that reach "Ready" without naming both ports fail here.
    const auto port = [](const std::string& text) { return std::to_string(std::stoi(text)); };
    _where = fmt::format("127.0.0.1 {} {} {}", port(call), port(relay), (_data.Path() / "tls/device.pem").string());
    // Started only after "Ready", so that one thread at a time reads the output. It refers to the
    // process inside `_process`, so it must be joined before that is replaced.
    _reader = std::thread([this, &process] {
        try {
            for (;;) {
                // Read outside the lock, or `Log` would block until the next line came.
                std::string line = process.ReadLine();
                const std::scoped_lock lock(_logMutex);
                _log += line + '\n';
            }
        } catch (const std::exception&) { // It has ended.
        }
    });
}

void SchoolServices::Restart() {
    if (!_killed) throw std::logic_error("Only services that were killed start again");
    // The reader leaves its loop once reading from the killed process throws. `Start` then
    // replaces both the process and the thread, and assigning over a thread not yet joined would
    // end the test program.
    _reader.join();
    _process->Finish();
    _killed = false;
    std::istringstream words(_where);
    std::string host, call, relay;
    words >> host >> call >> relay;
    Start(call, relay);
}

SchoolServices::~SchoolServices() {
    // Must come before the join, since the reader runs until the process has ended.
    if (!_killed) _process->Terminate(), _process->EndWithin(ExitLimit);
    _reader.join();
    const ChildProcess::Result ended = _process->Finish();
    if (!_killed && !ended.Clean()) ADD_FAILURE() << "The services stopped badly: " << Ending(ended, Log());
}

std::string SchoolServices::Log() const {
    const std::scoped_lock lock(_logMutex);
    return _log;
}

std::string SchoolServices::WhereWithRelayAt(std::uint16_t port) const {
    std::istringstream words(_where);
    std::string host, call, relay, authority;
    words >> host >> call >> relay >> authority;
    return fmt::format("{} {} {} {}", host, call, port, authority);
}

std::string SchoolServices::WhereWithCallsAt(std::uint16_t port) const {
    std::istringstream words(_where);
    std::string host, call, relay, authority;
    words >> host >> call >> relay >> authority;
    return fmt::format("{} {} {} {}", host, port, relay, authority);
}

std::uint16_t SchoolServices::CallPort() const {
    std::istringstream words(_where);
    std::string host;
    int call = 0;
    words >> host >> call;
    return std::uint16_t(call);
}

void ToldLines::Add(const std::string& line) {
    // Lines a, a, a, b give "a", "(and 2 more alike)", "b". The check of `_text` lets an empty
    // first line in, though it equals the initial `_last`.
    if (line == _last && !_text.empty()) {
        ++_repeats;
        return;
    }
    if (_repeats) _text += fmt::format("  (and {} more alike)\n", _repeats);
    _text += line + '\n';
    _last = line, _repeats = 0;
}

// The count of an unfinished run goes into the returned copy only, so later repeats still add to
// it.
std::string ToldLines::Text() const {
    return _repeats ? _text + fmt::format("  (and {} more alike)\n", _repeats) : _text;
}

RoomPeer::RoomPeer(const Setup& setup)
    : _patience(setup.patience),
      _process({setup.program.empty() ? (Engine::Folders::Share() / "../../bin/room-peer").string() : setup.program,
                std::to_string(setup.port), setup.scene, std::to_string(setup.discoveryPort), setup.services,
                setup.voice ? "voice" : "", std::to_string(setup.roomSize)}) {}

RoomPeer::~RoomPeer() {
    if (_killed) return;
    Tell("quit");
    _process.EndWithin(ExitLimit);
    const ChildProcess::Result ended = _process.Finish();
    if (!ended.Clean()) ADD_FAILURE() << "A room's program ended badly: " << Ending(ended, Log() + ended.output);
}

void RoomPeer::Tell(const std::string& line) {
    try {
        if (!_gone) _process.WriteLine(line);
    } catch (const std::exception& error) {
        // Kept, not thrown, so the destructor can call this on a program that has ended; the next
        // `Hear` reports it.
        _gone = error.what();
    }
}

std::optional<std::string> RoomPeer::Hear() {
    try {
        // Lines that are no reply are logged and skipped. "ok 3" returns "3" and a bare "ok" an
        // empty string, both unlogged; a failure is logged by hand, as returning skips the loop's
        // last step.
        for (; !_gone; _log.Add(_lastReply)) {
            _lastReply = _process.ReadLine();
            if (_lastReply.starts_with("ok ")) return _lastReply.substr(3);
            if (_lastReply == "ok") return "";
            if (_lastReply.starts_with("failed ")) return _log.Add(_lastReply), std::nullopt;
        }
    } catch (const std::exception& error) {
        _gone = error.what();
    }
    // Reached only with `_gone` set; the reason then stands as the reply in the errors thrown by
    // the callers.
    _lastReply = *_gone;
    return std::nullopt;
}

std::string RoomPeer::Answer(const std::string& line) {
    if (auto answer = Ask(line)) return *answer;
    throw std::runtime_error(Log() + line + ": " + _lastReply);
}

void RoomPeer::Do(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) Answer(line);
}

void RoomPeer::Await(const std::string& what, const std::function<bool()>& holds,
                     std::optional<std::chrono::seconds> limit) {
    // `holds` is tested before the clock, so it runs at least once, even with a limit of zero.
    // Nothing pauses here between tries.
    for (const auto end = std::chrono::steady_clock::now() + limit.value_or(_patience); !holds();)
        if (std::chrono::steady_clock::now() > end) throw std::runtime_error(Log() + what + ": " + _lastReply);
}

void RoomPeer::Await(const std::string& condition, std::optional<std::chrono::seconds> limit) {
    // Each failed try is logged, and `ToldLines` folds the identical ones.
    Await(condition, [&] { return Ask("expect " + condition).has_value(); }, limit);
}

void RoomPeer::AwaitAnswer(const std::string& query, const std::string& answer, std::chrono::seconds limit) {
    // A failed query gives no value, which differs from any answer, so it is tried again too.
    for (const auto end = std::chrono::steady_clock::now() + limit; Ask(query) != answer; Ask("wait 0.2"))
        if (std::chrono::steady_clock::now() > end)
            throw std::runtime_error(Log() + query + ": " + _lastReply + ", not " + answer);
}

void RoomPeer::RaiseWrist() {
    Do({"wait until active \"Left/Hand menu\"", "move left to -0.3 1.2 0.3", "turn left to -50 -25 0",
        "move right to 0.15 1.3 0.1", "wait 0.8"});
}

float RoomPeer::Loudest(std::chrono::milliseconds time) {
    // This answer is dropped; only those within `time` count.
    Ask("hear");
    float loudest = 0;
    for (const auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;)
        loudest = std::max(loudest, std::stof(Ask("hear").value_or("0")));
    return loudest;
}

float RoomPeer::SteadyLoudness() {
    using namespace std::chrono_literals;
    float last = Loudest(1000ms);
    for (const auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end;) {
        const float next = Loudest(1000ms);
        // Agreement is within a tenth of the louder second: 0.50 then 0.46 ends the wait, 0.50
        // then 0.40 does not. The small constant lets two nearly silent seconds agree.
        if (std::abs(next - last) <= 0.1f * std::max(next, last) + 1e-4f) return next;
        last = next;
    }
    return last;
}

float RoomPeer::LoudnessOnceQuiet() {
    using namespace std::chrono_literals;
    float last = Loudest(1000ms);
    for (const auto end = std::chrono::steady_clock::now() + 20s;
         last >= 1e-4f && std::chrono::steady_clock::now() < end;)
        last = Loudest(1000ms);
    // May still be loud if the 20 s ran out, so the caller has to check it.
    return last;
}

} // namespace Testing
