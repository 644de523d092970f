/*
 * Finds the nodes that a script means, by name, path or visible text, in the world as it is at the
 * moment of the call. FindNodes walks the trees below Roots and has Fits compare each node with
 * the path from its end upwards, while VisibleTexts keeps those text components that pass IsDrawn.
 * Target::Resolve and FindNode narrow these results to active nodes, and turn an empty or
 * ambiguous outcome into a Failure.
 */
#include "apps/drive/target.h"

#include "apps/drive/words.h"
#include "engine/engine.h"
#include "engine/text/rich_text.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/text.h"

#include <sstream>

using namespace Engine;

namespace Drive {
namespace {

// Strips the node's name off the end, then seeks an ancestor that fits the rest. Trying all
// ancestors is what lets "Main menu/Close" skip levels.
bool Fits(const Node& node, std::string_view path) {
    if (!path.ends_with(node.Name()) || node.Name().empty()) return false;
    path.remove_suffix(node.Name().size());
    if (path.empty()) return true;
    // Only whole names count: for "Close", a node named "lose" leaves "C" and is rejected.
    if (!path.ends_with('/')) return false;
    path.remove_suffix(1);
    for (Ref<Node> above = node.Parent(); above; above = above->Parent())
        if (Fits(*above, path)) return true;
    return false;
}

// The search goes on below a match, so a parent and child of the same name are both found.
void Collect(Node& node, std::string_view path, std::vector<Ref<Node>>& found) {
    if (Fits(node, path)) found.emplace_back(node);
    for (std::size_t index = 0; index < node.ChildCount(); ++index) Collect(node.Child(index), path, found);
}

bool IsInactive(const Ref<Node>& node) {
    return !node->IsActiveInHierarchy();
}

bool IsDrawn(Ui::Text& text) {
    const Node& node = text.GetNode();
    const Ref<Ui::Canvas> canvas = node.GetInParents<Ui::Canvas>();
    if (!text.IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled()) return false;
    // Text squashed to nothing in either direction cannot be seen. A scale of 0.001 each way gives
    // 1e-6 and still passes.
    if (std::abs(node.Scale().x * node.Scale().y) < 1e-14f) return false;

    const Vec3 middle = node.TransformPoint({text.TextBounds().Center(), 0});
    float alpha = text.Alpha() * text.Tint().a;
    for (Ref<Node> above = text.GetNode(); above; above = above->Parent())
        for (const auto& group : above->GetAll<Ui::CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            alpha *= group->Alpha();
            const auto frame = above->Get<Ui::RectTransform>();
            // Only the middle of the text decides about clipping. It is brought into the group's
            // own space, where the rectangle is defined.
            if (group->Clips() && frame && !frame->GetRect().Contains(above->InverseTransformPoint(middle)))
                return false;
        }
    // Opacities multiply: 0.5 inside two groups of 0.3 gives 0.045, which counts as unseen.
    return alpha > 0.05f;
}

std::string AsRead(const Ui::Text& text) {
    std::istringstream words(text.Style().rich ? StripRichText(text.GetText()) : text.GetText());
    std::string line;
    for (std::string word; words >> word;) line += (line.empty() ? "" : " ") + word;
    return line;
}

} // namespace

std::vector<VisibleText> VisibleTexts() {
    std::vector<VisibleText> visible;
    for (const auto& text : FindAll<Ui::Text>())
        if (std::string line = AsRead(*text); !line.empty() && IsDrawn(*text))
            visible.push_back({std::move(line), text->GetNode()});
    return visible;
}

std::vector<Ref<Node>> Roots() {
    World& world = World::Current();
    std::vector<Ref<Scene>> scenes = world.LoadedScenes();
    scenes.emplace_back(world.PersistentScene());
    std::vector<Ref<Node>> roots;
    for (const auto& scene : scenes) std::ranges::copy(scene->Roots(), std::back_inserter(roots));
    return roots;
}

std::vector<Ref<Node>> FindNodes(std::string_view path) {
    std::vector<Ref<Node>> found;
    for (const auto& root : Roots()) Collect(*root, path, found);
    return found;
}

Node& FindNode(std::string_view path) {
    auto nodes = FindNodes(path);
    if (nodes.empty()) throw Failure(fmt::format("there is no node \"{}\"", path));
    // Inactive nodes are dropped only if an active one remains, so the list cannot become empty
    // here. A single inactive node is returned, but two of them are ambiguous.
    if (!std::ranges::all_of(nodes, IsInactive)) std::erase_if(nodes, IsInactive);
    if (nodes.size() > 1)
        throw Failure(fmt::format("\"{}\" fits {} nodes, such as {} and {}", path, nodes.size(), nodes[0]->FullName(),
                                  nodes[1]->FullName()));
    return *nodes.front();
}

std::vector<Ref<Engine::Node>> Target::Resolve() const {
    std::vector<Ref<Engine::Node>> nodes;
    if (kind == Kind::Text) {
        for (const VisibleText& visible : VisibleTexts())
            if (visible.text == name) nodes.push_back(visible.node);
        if (nodes.empty()) throw Failure(fmt::format("the text \"{}\" is not shown", name));
        return nodes;
    }
    nodes = FindNodes(name);
    // Checked before and after the inactive ones go, to tell a wrong name from a hidden node.
    if (nodes.empty()) throw Failure(fmt::format("there is no node \"{}\"", name));
    std::erase_if(nodes, IsInactive);
    if (nodes.empty()) throw Failure(fmt::format("\"{}\" is not active", name));
    return nodes;
}

} // namespace Drive
