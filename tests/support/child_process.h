#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

/// A program run by a test. It is ended with this object, or with the test's process, if it has not finished.
class ChildProcess {
public:
    enum class Errors { WithOutput, Dropped };
    struct Result {
        int status; ///< The exit code, or -1 after a signal.
        std::string output;
        int signal = 0;       ///< The signal that ended it, if one did.
        bool overdue = false; ///< It outlasted the limit of `EndWithin`, and was killed.

        /// It exited with 0, and no sanitizer reported anything on its way out.
        bool Clean() const;
    };

    explicit ChildProcess(const std::vector<std::string>& command, Errors errors = Errors::WithOutput);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Throws if the output ends first.
    std::string ReadLine();
    /// To its standard input, which ends with `Finish`.
    void WriteLine(const std::string& line) const;
    /// Ends it with no chance to say goodbye.
    void Kill() const;
    /// Asks it to end, as closing its terminal would.
    void Terminate() const;
    /// Kills it unless it has ended `limit` from now, so that a program that hangs on its way out holds nothing up.
    void EndWithin(std::chrono::milliseconds limit);
    /// Closes its input, and waits for it to end.
    Result Finish();
    /// Its process id.
    int Id() const { return _id; }

private:
    int _id = 0, _input = -1;
    std::FILE* _output = nullptr;
    std::jthread _deadline;
    std::shared_ptr<std::atomic<bool>> _overdue = std::make_shared<std::atomic<bool>>(false);
};

/// Sets an environment variable, or removes it, for as long as this lives.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string _name;
    std::optional<std::string> _former;
};

} // namespace Testing
