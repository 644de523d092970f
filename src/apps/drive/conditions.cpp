/*
 * Turns the words of a script into closures that test the running application. Parsing and testing
 * are separate steps: the words are consumed at once, and the returned Condition finds its nodes
 * and services anew at each call, so that it can be polled from frame to frame. Take strips a
 * leading "not" and offers the words to three families in turn; an empty function means that a
 * family did not know the word. Conditions about change compare with what Remember stored, so that
 * has to run earlier for the same node.
 */
#include "apps/drive/conditions.h"

#include "anatomy_data/pack/content_pack.h"
#include "apps/drive/driver.h"
#include "apps/drive/user.h"
#include "engine/engine.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/text/unicode.h"
#include "foundation/application/application_controller.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;

namespace Drive {
namespace {

constexpr float Metres = 0.01f, Degrees = 1; ///< The default tolerances.
/// A fade darker than this is seen.
constexpr float Darkened = 0.1f;

// The mean of the three axes, so a scale of 1 1 4 gives 2. A change of shape that keeps the mean
// does not count as a change of size.
float SizeOf(const Node& node) {
    const Vec3 scale = node.Scale();
    return (scale.x + scale.y + scale.z) / 3;
}

Condition ShowsText(std::string wanted, bool whole) {
    return [=]() -> Verdict {
        std::string others;
        for (const auto& [text, node] : VisibleTexts()) {
            if (whole ? text == wanted : text.find(wanted) != text.npos)
                return {true, fmt::format("{} shows \"{}\"", node->FullName(), text)};
            // Collecting stops once the list has reached 600 bytes, to keep the message readable.
            // The text that crosses the limit is still added whole. Each entry brings its own
            // leading space, so the sentence below needs none.
            if (others.size() < 600) others += fmt::format(" \"{}\"", text);
        }
        return {false, others.empty() ? "no text is shown" : "the texts shown are" + others};
    };
}

} // namespace

std::string Describe(Vec3 vector) {
    return fmt::format("{:.3f} {:.3f} {:.3f}", vector.x, vector.y, vector.z);
}

std::string Conditions::StructureId(const std::string& englishName) {
    // The pack is read at the first lookup and its names are kept for later ones. Both the names
    // and the query are lowered, so case does not matter. When two rows share an English name,
    // emplace keeps the first.
    if (_structureIds.empty()) {
        const Database::ContentPack pack(Launch::ContentFolder(_driver.Options()));
        for (const auto& row : pack.ReadTexts(Database::EducationLevel::University))
            _structureIds.emplace(Unicode::ToLower(row.eng), row.id);
    }
    const auto found = _structureIds.find(Unicode::ToLower(englishName));
    if (found == _structureIds.end()) throw Failure(fmt::format("the content has no structure \"{}\"", englishName));
    return found->second;
}

std::string Conditions::TakeNodePath(Words& words) {
    return words.Take("structure") ? StructureId(words.Text("a structure's name")) : words.Text("a node's name");
}

Target Conditions::TakeTarget(Words& words) {
    if (words.Take("text")) return Target::Text(words.Text("a text"));
    if (words.Take("point")) return Target::Point(words.Vector3());
    return Target::Node(TakeNodePath(words));
}

void Conditions::Remember(Words& words) {
    const std::string path = TakeNodePath(words);
    const Node& node = FindNode(path);
    // The key is the resolved path, so a structure remembered by its name is also found by its id.
    // Remembering a node again replaces the earlier placement.
    _remembered[path] = {node.GetPose(), SizeOf(node)};
}

// A verdict is reversed by comparing it with the negation: for "not active", an inactive node
// gives false != true, which holds. An unknown word throws here, while the script is read, and not
// when the condition is tested.
Condition Conditions::Take(Words& words) {
    const bool negated = words.Take("not");
    Condition condition = TakeState(words);
    if (!condition) condition = TakePlacement(words);
    if (!condition) condition = TakeChange(words);
    if (!condition) throw Failure(fmt::format("there is no condition \"{}\"", words.Text("a condition")));
    return [=]() -> Verdict {
        // A node that is missing satisfies neither form, or "not" would turn a misspelt name into a success.
        try {
            auto [holds, found] = condition();
            return {holds != negated, std::move(found)};
        } catch (const Failure& failure) {
            return {false, failure.what()};
        }
    };
}

Condition Conditions::TakeState(Words& words) {
    if (words.Take("text")) {
        const bool whole = !words.Take("containing");
        return ShowsText(words.Text("a text"), whole);
    }
    if (words.Take("exists"))
        return [path = TakeNodePath(words)]() -> Verdict {
            // Absence is an answer here and not a Failure, unlike in the conditions below, so "not
            // exists" holds for a missing node.
            const auto nodes = FindNodes(path);
            return {!nodes.empty(), nodes.empty() ? "there is no such node" : "there is " + nodes[0]->FullName()};
        };
    if (words.Take("active"))
        return [path = TakeNodePath(words)]() -> Verdict {
            const auto nodes = FindNodes(path);
            if (nodes.empty()) throw Failure("there is no such node");
            // One active node among those that match the path is enough.
            for (const auto& node : nodes)
                if (node->IsActiveInHierarchy()) return {true, node->FullName() + " is active"};
            return {false, "it is not active"};
        };
    if (words.Take("reachable"))
        return [this, target = TakeTarget(words)]() -> Verdict {
            // Tested outside the try block, so that a missing node reaches the handler in Take and
            // fails "not reachable" as well. A node that exists but is out of reach gives a plain
            // false, which "not" can reverse.
            if (target.kind == Target::Kind::Node && FindNodes(target.name).empty())
                throw Failure("there is no such node");
            try {
                _user.RequireReach(target);
                return {true, "the pointer can reach it"};
            } catch (const Failure& failure) {
                return {false, failure.what()};
            }
        };
    if (words.Take("shown"))
        return [path = TakeNodePath(words)]() -> Verdict {
            const auto nodes = FindNodes(path);
            if (nodes.empty()) throw Failure("there is no such node");
            std::size_t shown = 0, all = 0;
            for (const auto& node : nodes)
                for (const auto& renderer : node->GetAllInChildren<MeshRenderer>()) {
                    // Disabled renderers are left out of both counts, so a mesh that is switched
                    // off does not spoil the result.
                    if (!renderer->IsActiveAndEnabled()) continue;
                    ++all;
                    shown += Service<Graphics>().IsShown(*renderer);
                }
            // Without the test for more than 0, a node with no enabled meshes would pass as shown,
            // since 0 equals 0.
            return {all > 0 && shown == all, fmt::format("{} of its {} meshes are drawn", shown, all)};
        };
    if (words.Take("scene"))
        return [name = words.Text("a scene's name")]() -> Verdict {
            const World& world = World::Current();
            // The named scene has to be found in the world, but need not be the active one, which
            // is what the message names.
            return {bool(world.FindScene(name)), fmt::format("the active scene is \"{}\"", world.ActiveScene().Name())};
        };
    // The value is optional: without a number, or with "timeout" next, it is enough that the key
    // is stored. Captures are initialised in the order in which they are written, so the name is
    // read before the value.
    if (words.Take("preference"))
        return
            [key = words.Text("a preference's name"),
             value = words.Empty() || words.NextIs("timeout") ? std::optional<float>() : words.Number()]() -> Verdict {
                const Preferences& preferences = Prefs();
                if (!preferences.HasKey(key)) return {false, key + " is not stored"};
                // NaN equals nothing, so if the default comes back, no wanted value matches it.
                const float stored = preferences.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
                return {!value || stored == *value, fmt::format("{} is {}", key, stored)};
            };
    if (words.Take("opened"))
        return [this, part = words.Text("a part of an address")]() -> Verdict {
            const auto& opened = _driver.OpenedAddresses();
            // An address from any earlier moment counts, while the message names the latest one.
            const auto found = std::ranges::find_if(
                opened, [&](const std::string& address) { return address.find(part) != address.npos; });
            return {found != opened.end(), opened.empty() ? "nothing has been opened" : "opened " + opened.back()};
        };
    if (words.Take("file"))
        return [path = _driver.Options().dataFolder / words.Text("a file")]() -> Verdict {
            return {exists(path), path.string() + (exists(path) ? " exists" : " does not exist")};
        };
    if (words.Take("dark"))
        return []() -> Verdict {
            const auto application = ApplicationController::Instance();
            const auto player = application ? application->MainPlayer() : nullptr;
            if (!player) return {false, "there is no player, whose view a fade would darken"};
            float darkest = 0;
            // The strongest fade decides: amounts of 0.05 and 0.3 give 30%, which is more than
            // Darkened.
            for (const auto& fader : player->FadeAggregator().RegisteredFaders())
                darkest = std::max(darkest, fader.FadeAmount());
            return {darkest > Darkened, fmt::format("a fade darkens the view by {:.0f}%", 100 * darkest)};
        };
    if (words.Take("quit"))
        return []() -> Verdict {
            const bool quit = World::Current().QuitRequested();
            return {quit, quit ? "the application has asked to quit" : "the application runs on"};
        };
    return {};
}

Condition Conditions::TakePlacement(Words& words) {
    const auto kind = words.TakeAny({"position", "rotation", "scale", "near", "under"});
    if (!kind) return {};
    const std::string path = TakeNodePath(words);
    if (kind == "position" || kind == "rotation") {
        const Vec3 wanted = words.Vector3();
        const bool turned = kind == "rotation";
        // The tolerance is read after the vector, in degrees for a rotation and in metres for a
        // position.
        return [=, tolerance = words.NumberAfter("within", turned ? Degrees : Metres)]() -> Verdict {
            const Node& node = FindNode(path);
            // Rotations are compared by the angle between them and not by their Euler numbers, so
            // 350 and -10 about the same axis count as equal.
            const float off = turned ? Angle(node.Rotation(), Euler(wanted)) : glm::distance(node.Position(), wanted);
            return {off <= tolerance, "it is " + Describe(turned ? node.EulerAngles() : node.Position())};
        };
    }
    if (kind == "scale") {
        const float wanted = words.Number();
        return [=, tolerance = words.NumberAfter("within", 0.01f)]() -> Verdict {
            const Vec3 scale = FindNode(path).Scale();
            // Each axis must be within the tolerance by itself. With 1 wanted and the default
            // 0.01, a scale of 1 1 1.02 fails.
            return {glm::all(glm::lessThanEqual(glm::abs(scale - wanted), Vec3(tolerance))),
                    "it is " + Describe(scale)};
        };
    }
    const std::string other = TakeNodePath(words);
    if (kind == "under")
        return [=]() -> Verdict {
            return {FindNode(path).IsUnder(FindNode(other)), "it is " + FindNode(path).FullName()};
        };
    return [=, tolerance = words.NumberAfter("within", 0.1f)]() -> Verdict {
        const float distance = glm::distance(FindNode(path).Position(), FindNode(other).Position());
        return {distance <= tolerance, fmt::format("they are {:.3f} m apart", distance)};
    };
}

Condition Conditions::TakeChange(Words& words) {
    const auto kind = words.TakeAny({"moved", "turned", "grown", "shrunk"});
    if (!kind) return {};
    const std::string path = TakeNodePath(words);
    // Checked while the script is read, outside the closure that turns a Failure into a verdict,
    // so a forgotten "remember" stops the script at once. The placement is then copied, and
    // remembering the node again does not alter a condition that already exists.
    if (!_remembered.contains(path)) throw Failure("that node has not been remembered");
    const Placement before = _remembered.at(path);
    // For "grown" and "shrunk" the default of 0.01 is a share and not a length: one per cent.
    return [=, least = words.NumberAfter("by", kind == "turned" ? Degrees : Metres)]() -> Verdict {
        const Node& node = FindNode(path);
        // The change relative to the remembered size. From 1.2 to 1.5 the growth is 0.25; from 1.2
        // to 0.9 it is -0.25, which "shrunk" turns into 0.25.
        const float growth = SizeOf(node) / before.scale - 1;
        const float change = kind == "moved"    ? glm::distance(node.Position(), before.pose.position)
                             : kind == "turned" ? Angle(node.Rotation(), before.pose.rotation)
                             : kind == "grown"  ? growth
                                                : -growth;
        return {change >= least, fmt::format("it has {} by {:.3f}", *kind, change)};
    };
}

} // namespace Drive
