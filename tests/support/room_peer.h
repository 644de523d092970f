#pragma once

#include "support/child_process.h"
#include "support/test_support.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

/// A UDP port that nobody holds now: where the programs of a test look for each other's rooms.
std::uint16_t FreeUdpPort();

/// The school's services, on free ports of loopback, in a process of their own.
class SchoolServices {
public:
    /// `options` go to the program after its own, such as a poor network's for the relay.
    explicit SchoolServices(const std::vector<std::string>& options = {});
    /// Stops it as its operator would, and fails the test unless it stops cleanly.
    ~SchoolServices();
    /// As `RoomPeer::Setup::services` takes them.
    const std::string& Where() const { return _where; }
    /// The same, with the relay at that port of loopback in place of its own.
    std::string WhereWithRelayAt(std::uint16_t port) const;
    /// The same, with the remote calls at that port of loopback in place of its own, as through a balancer.
    std::string WhereWithCallsAt(std::uint16_t port) const;
    std::uint16_t CallPort() const;
    /// Its certificates are in `tls/`.
    const Engine::Path& DataFolder() const { return _data.Path(); }
    /// As a crash or a pulled plug would end it.
    void Kill() { _killed = true, _process->Kill(); }
    /// After `Kill`, as its operator would start it again: where it was, and with the school's file of before.
    void Restart();
    /// What it has logged since it was first ready.
    std::string Log() const;

private:
    void Start(const std::string& callPort, const std::string& relayPort);

    std::vector<std::string> _options;
    TemporaryFolder _data;
    std::optional<ChildProcess> _process;
    std::string _where;
    bool _killed = false;
    mutable std::mutex _logMutex;
    std::string _log;
    /// Reads what it logs, so that a full pipe never stops it.
    std::thread _reader;
};

/// What a program has said, as a failure tells it: a run of one line is told once, with how many more there were.
class ToldLines {
public:
    void Add(const std::string& line);
    std::string Text() const;

private:
    std::string _text, _last;
    int _repeats = 0;
};

/// The whole application in a process of its own, worked line by line as a journey is (see apps/room_peer/main.cpp).
/// The processes run side by side, so its limits are in real time; each line takes one of its frames.
class RoomPeer {
public:
    struct Setup {
        std::uint16_t discoveryPort = 0;
        /// Where its rooms listen; 0 for any free port.
        std::uint16_t port = 0;
        std::string scene = "Login";
        /// As room-peer takes them: "HOST CALL-PORT RELAY-PORT SCHOOL-FILE", or none.
        std::string services;
        /// It plays what it hears into a loopback device.
        bool voice = false;
        /// How many a room that it opens holds.
        int roomSize = 10;
        /// The program, if not the room-peer of this build.
        std::string program;
        /// How long `Await` waits unless told.
        std::chrono::seconds patience = std::chrono::seconds(60);
    };
    explicit RoomPeer(const Setup& setup);
    /// Quits as its user would, and fails the test unless it ends cleanly and soon.
    ~RoomPeer();
    RoomPeer(const RoomPeer&) = delete;
    RoomPeer& operator=(const RoomPeer&) = delete;

    /// The answer, or none if the line failed.
    std::optional<std::string> Ask(const std::string& line) { return Tell(line), Hear(); }
    /// Sends a line and returns at once, so that several peers can work at one time; `Hear` takes its answer.
    void Tell(const std::string& line);
    /// None if the line failed, or if the program has ended: then the log has its last words, such as a sanitizer's.
    std::optional<std::string> Hear();
    /// Throws if the line fails.
    std::string Answer(const std::string& line);
    void Do(std::initializer_list<std::string> lines);
    void Await(const std::string& what, const std::function<bool()>& holds,
               std::optional<std::chrono::seconds> limit = {});
    /// Until `condition` holds, as a journey's `expect` says it.
    void Await(const std::string& condition, std::optional<std::chrono::seconds> limit = {});
    /// Until a query answers so.
    void AwaitAnswer(const std::string& query, const std::string& answer,
                     std::chrono::seconds limit = std::chrono::seconds(20));
    /// The left wrist held up, and the right hand's ray on its menu.
    void RaiseWrist();
    /// The loudest 20 ms that it heard within `time` of real time, of a program started with voice.
    float Loudest(std::chrono::milliseconds time);
    /// The loudest 20 ms of a second, once two seconds running agree, within 20 s: a change of place or of muting
    /// takes a while to reach the ear, the longer the busier the machine.
    float SteadyLoudness();
    /// The loudness of the first quiet second within a while, or of the last: what it hears once a silencing has come
    /// through the sound that was already on its way.
    float LoudnessOnceQuiet();

    /// As a crash would end it.
    void Kill() { _killed = true, _process.Kill(); }
    /// What it has said so far.
    std::string Log() const { return _log.Text(); }

protected:
    std::string _lastReply;

private:
    std::chrono::seconds _patience;
    ChildProcess _process;
    ToldLines _log;
    /// Why it no longer answers.
    std::optional<std::string> _gone;
    bool _killed = false;
};

} // namespace Testing
