#pragma once

#include "apps/drive/target.h"
#include "apps/drive/words.h"

#include <map>

namespace Drive {

class Driver;
class User;

struct Verdict {
    bool holds;
    std::string found; ///< How things are, either way.
};
/// Looks at the world anew each time that it is called.
using Condition = std::function<Verdict()>;

/// The part of a script's grammar that names things and says how they should be. The `Script` owns it.
class Conditions {
public:
    Conditions(Driver& driver, User& user) : _driver(driver), _user(user) {}

    Target TakeTarget(Words& words);
    Condition Take(Words& words);
    /// Notes a node's pose and size, for "moved", "turned", "grown" and "shrunk".
    void Remember(Words& words);

private:
    struct Placement {
        Engine::Pose pose;
        float scale;
    };

    std::string TakeNodePath(Words& words);
    std::string StructureId(const std::string& englishName);
    Condition TakeState(Words& words);
    Condition TakePlacement(Words& words);
    Condition TakeChange(Words& words);

    Driver& _driver;
    User& _user;
    std::map<std::string, Placement> _remembered;
    std::map<std::string, std::string> _structureIds;
};

/// To the millimetre.
std::string Describe(Engine::Vec3 vector);

} // namespace Drive
