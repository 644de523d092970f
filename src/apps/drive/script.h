#pragma once

#include "apps/drive/conditions.h"
#include "apps/drive/user.h"
#include "engine/core/files.h"

#include <iosfwd>

namespace Drive {

/// Carries out the commands of docs/journeys.md.
class Script {
public:
    /// `list` prints to `output`.
    Script(Driver& driver, std::ostream& output) : _driver(driver), _output(output) {}

    /// Stops at the first line that fails, with a `Failure` that names it. Other files are sought beside `name`.
    void Run(std::istream& lines, const Engine::Path& name);
    void RunFile(const Engine::Path& path);
    void RunLine(std::string_view line);
    /// Who carries out the lines, for a caller that also acts by itself.
    User& GetUser() { return _user; }

private:
    /// Each takes the line if its first word is one of theirs.
    bool SetUp(Words& words);
    bool Finger(Words& words);
    bool Point(Words& words);
    bool Push(Words& words);
    bool Wear(Words& words);
    bool Observe(Words& words);

    void Drag(Words& words);
    void Move(Words& words);
    void Turn(Words& words);
    void SetAxis(Words& words);
    void Wait(Words& words);
    void List(Words& words);
    Control TakeControl(Words& words);

    Driver& _driver;
    std::ostream& _output;
    User _user{_driver};
    Conditions _conditions{_driver, _user};
    std::vector<Engine::Path> _openFiles;
};

} // namespace Drive
