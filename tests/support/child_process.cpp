/*
 * Starts a program with fork and exec, then talks to it line by line through a socket for its
 * input and a pipe for its output. `WriteLine` and `ReadLine` converse with it, and `Finish`
 * closes its input, drains its output and reaps it. While `_id` is not 0 there is a process to
 * signal and reap. `Finish` sets it to 0, after which `Kill`, `Terminate` and the destructor's
 * shutdown do nothing.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace Testing {
namespace {

void SetVariable(const std::string& name, const std::optional<std::string>& value) {
    value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, Errors errors) {
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    // `execvp` finds the end of the list by this null. The other pointers lead into `command`,
    // which outlives the call.
    arguments.push_back(nullptr);

    // A socket, since writing to a pipe whose reader has died would end the test's own process.
    int input[2], ends[2];
    // Close-on-exec keeps the four ends out of the program. Had it inherited `input[1]`, it would
    // hold its own input open and never see it end. The copies that `dup2` makes lack the flag, so
    // they survive.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 || ::pipe2(ends, O_CLOEXEC) != 0 ||
        (_id = ::fork()) < 0)
        throw std::runtime_error("Cannot start " + command[0]);
    if (_id == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(ends[1], STDOUT_FILENO);
        ::dup2(errors == Errors::Dropped ? nothing : ends[1], STDERR_FILENO);
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    ::close(input[0]);
    _input = input[1];
    ::close(ends[1]);
    _output = ::fdopen(ends[0], "r");
}

ChildProcess::~ChildProcess() {
    if (_id != 0) {
        // Asked first and killed after ten seconds, so the wait in `Finish` is bounded.
        Terminate();
        EndWithin(std::chrono::seconds(10));
        Finish();
    }
    std::fclose(_output);
}

std::string ChildProcess::ReadLine() {
    std::string line;
    for (int character; (character = std::fgetc(_output)) != '\n'; line += char(character))
        if (character == EOF)
            throw std::runtime_error("The program ended early, or is not installed. It said: " + line);
    return line;
}

void ChildProcess::WriteLine(const std::string& line) const {
    const std::string whole = line + '\n';
    if (::send(_input, whole.data(), whole.size(), MSG_NOSIGNAL) != ssize_t(whole.size()))
        throw std::runtime_error("The program no longer listens");
}

void ChildProcess::Kill() const {
    if (_id != 0) ::kill(_id, SIGKILL);
}

void ChildProcess::Terminate() const {
    if (_id != 0) ::kill(_id, SIGTERM);
}

void ChildProcess::EndWithin(std::chrono::milliseconds limit) {
    // The thread gets copies of the id and of the shared flag, so it does not touch this object.
    _deadline = std::jthread([id = _id, limit, overdue = _overdue](const std::stop_token& ended) {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        // False only if the limit passes with no stop requested. A stop wakes the wait at once.
        if (!std::condition_variable_any().wait_for(lock, ended, limit, [&] { return ended.stop_requested(); }))
            *overdue = true, ::kill(id, SIGKILL);
    });
}

ChildProcess::Result ChildProcess::Finish() {
    ::close(std::exchange(_input, -1));
    std::string output;
    // Read to the end before waiting, as a program blocked on a full pipe would never exit.
    for (int character; (character = std::fgetc(_output)) != EOF;) output += char(character);
    // Waited for before it is reaped, so that the deadline cannot strike another process that takes over its number.
    siginfo_t ended{};
    ::waitid(P_PID, id_t(_id), &ended, WEXITED | WNOWAIT);
    // Replacing the thread stops and joins it, so `_overdue` is settled before it is read below.
    _deadline = {};
    int status = 0;
    ::waitpid(std::exchange(_id, 0), &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output, WIFSIGNALED(status) ? WTERMSIG(status) : 0,
            _overdue->exchange(false)};
}

bool ChildProcess::Result::Clean() const {
    return status == 0 && std::ranges::none_of(
                              std::initializer_list<std::string_view>{"LeakSanitizer", "AddressSanitizer",
                                                                      "UndefinedBehaviorSanitizer", "runtime error: "},
                              [&](std::string_view report) { return output.find(report) != std::string::npos; });
}

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value) : _name(std::move(name)) {
    // Copied, since changing the variable may invalidate the pointer.
    if (const char* former = std::getenv(_name.c_str())) _former = former;
    SetVariable(_name, value);
}

ScopedVariable::~ScopedVariable() {
    SetVariable(_name, _former);
}

} // namespace Testing
