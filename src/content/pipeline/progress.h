#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace Content {

/// Shows how far a long job has come: a moving bar on a terminal, and a line for each stage anywhere else.
/// Safe on any thread.
class Progress {
public:
    /// With no stream it shows nothing.
    explicit Progress(std::FILE* stream = nullptr);
    ~Progress();

    /// Ends the stage before. A total of 0 stands for one that is not known.
    void Begin(std::string stage, std::size_t total = 0);
    void Step();
    void Set(std::size_t done, std::size_t total);
    void End();

private:
    void Draw();

    std::FILE* _stream;
    bool _isTerminal;
    std::mutex _mutex;
    std::string _stage;
    std::size_t _done = 0, _total = 0;
    int _drawnPercent = -1;
};

} // namespace Content
