#pragma once

#include "engine/scene/node.h"

#include <string>
#include <vector>

namespace Drive {

/// Something to aim at, by the name that a script gives it. It is looked up anew at each use.
struct Target {
    enum class Kind {
        Node, ///< A name, or a path such as "Main menu/Close", which may skip levels.
        Text, ///< The whole of a visible text.
        Point,
    };
    Kind kind = Kind::Node;
    std::string name;
    Engine::Vec3 point;

    static Target Node(std::string path) { return {Kind::Node, std::move(path)}; }
    static Target Text(std::string text) { return {Kind::Text, std::move(text)}; }
    static Target Point(Engine::Vec3 point) { return {.kind = Kind::Point, .point = point}; }

    /// The active nodes that it may mean. Throws a `Failure` if there is none.
    std::vector<Engine::Ref<Engine::Node>> Resolve() const;
};

/// The top nodes of all scenes.
std::vector<Engine::Ref<Engine::Node>> Roots();
/// Every node that a name or path fits, active or not.
std::vector<Engine::Ref<Engine::Node>> FindNodes(std::string_view path);
/// The only node that fits, or else the only active one. Throws a `Failure` otherwise.
Engine::Node& FindNode(std::string_view path);

struct VisibleText {
    std::string text; ///< Without markup, and with each run of white space as one blank.
    Engine::Ref<Engine::Node> node;
};
/// The texts that are drawn, wherever the user happens to be looking.
std::vector<VisibleText> VisibleTexts();

} // namespace Drive
