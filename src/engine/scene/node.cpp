/*
 * Keeps the tree of nodes: ownership, order among siblings, active state and the search for
 * components. Each change of parent goes through Detach and Attach, which keep the counts of pose
 * watchers right all the way up. The top nodes of a scene hang under a hidden node that has _scene
 * set, and Parent and Root stop short of it. Flags and links are settled before hooks and
 * ChildrenChanged run, since both may call back into the tree.
 */
#include "engine/scene/node.h"

#include "engine/reactive/subject.h"
#include "engine/scene/scene_graph.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Engine {
namespace {

// Passes the node from Add to the constructor of Component, which takes no argument. That base
// constructor empties it before the body of a derived one runs, so the body may call Add itself.
thread_local Node* host = nullptr;

} // namespace

Node::Node(SceneGraph& graph, std::string name) : _graph(graph), _name(std::move(name)) {
    ++_graph.nodeCount;
}

Node::~Node() {
    --_graph.nodeCount;
}

Node& Node::SetName(std::string name) {
    _name = std::move(name);
    return *this;
}

std::string Node::FullName() const {
    const Ref<Node> parent = Parent();
    return parent ? parent->FullName() + '/' + _name : _name;
}

Node& Node::SetLayer(Layer layer) {
    // A change of layer counts as a move, because pose watchers are told of it too.
    return std::exchange(_layer, layer) == layer ? *this : Moved();
}

Node& Node::SetLayerRecursively(Layer layer) {
    for (const auto& child : _children) child->SetLayerRecursively(layer);
    return SetLayer(layer);
}

Node& Node::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) == active) return *this;
    RefreshActive();
    if (_parent) _parent->NotifyChildrenChanged();
    return *this;
}

/// All flags are set before any hook runs, so that a hook sees a consistent tree, and may change it.
void Node::RefreshActive() {
    std::vector<Component*> affected;
    SpreadActive(affected);
    for (Component* component : affected) component->Sync();
}

void Node::SpreadActive(std::vector<Component*>& affected) {
    const bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // If the result is the same, nothing below can change either, so the walk ends. Switching on a
    // node under an inactive parent stops here and runs no hooks.
    if (std::exchange(_activeInHierarchy, active) == active) return;
    for (const auto& component : _components) affected.push_back(component.get());
    for (const auto& child : _children) child->SpreadActive(affected);
}

void Node::Destroy() {
    if (!_dying) _graph.Doom(*this);
}

Node& Node::AddChild(std::string name) {
    Node* child = new Node(_graph, std::move(name));
    child->_layer = _layer;
    // The child's own switch starts on, so it is exactly as active as its parent.
    child->_activeInHierarchy = _activeInHierarchy;
    Attach(std::unique_ptr<Node>(child));
    NotifyChildrenChanged();
    return *child;
}

Node& Node::Instantiate(std::string name, const Template& build) {
    Node& child = AddChild(std::move(name));
    try {
        _graph.Build([&] {
            if (build) build(child);
        });
    } catch (...) {
        // The half-built child is already in the tree, so it is doomed before the caller sees the
        // exception.
        child.Destroy();
        throw;
    }
    return child;
}

void Node::Attach(std::unique_ptr<Node> child) {
    ++_graph.treeClock;
    child->_parent = this;
    // The child brings the watchers of its whole subtree, which this node and its ancestors now
    // count as well.
    CountPoseWatchers(child->_poseWatchers);
    child->Moved();
    // A dying node takes late arrivals with it.
    if (_dying) child->Destroy();
    _children.push_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach() {
    ++_graph.treeClock;
    auto& siblings = _parent->_children;
    const auto place = siblings.begin() + std::ptrdiff_t(SiblingIndex());
    std::unique_ptr<Node> self = std::move(*place);
    siblings.erase(place);
    // Needs the old parent, as does SiblingIndex above, so the link is cut only here. The caller
    // now owns the node and must attach it or lose it.
    std::exchange(_parent, nullptr)->CountPoseWatchers(-_poseWatchers);
    return self;
}

Ref<Node> Node::Parent() const {
    return _parent && !_parent->_scene ? _parent : nullptr;
}

void Node::SetParent(const Ref<Node>& parent, Keep keep) {
    Node& from = *_parent;
    // With no parent given, the target is the hidden node above the root, which puts this node at
    // the top of the same scene.
    Node& to = parent ? *parent : *Root()._parent;
    if (&to == &from || _dying) return;
    // A node under itself would form a ring that owns itself and hangs from no scene.
    if (to.IsUnder(*this)) throw std::invalid_argument('"' + _name + "\" cannot be put under itself");

    // Read before the move, since the world pose depends on the parent.
    const Pose pose = GetPose();
    const Vec3 size = Scale();
    to.Attach(Detach());
    if (keep == Keep::WorldPose) {
        const Vec3 before = _localScale;
        // With a local scale of 1, Scale gives what the new parents contribute. A node of world
        // size 2 under a parent of scale 4 thus ends with a local scale of 0.5.
        const Vec3 inherited = SetPose(pose).SetLocalScale(1).Scale();
        // Under a parent of scale 0 no size can be kept; the local scale then stays.
        SetLocalScale(glm::mix(size / inherited, before, glm::lessThan(glm::abs(inherited), Vec3(1e-12f))));
    }
    // The new parent may differ in active state. This follows the pose, so that hooks see the node
    // in its final place.
    RefreshActive();
    from.NotifyChildrenChanged();
    to.NotifyChildrenChanged();
}

Node& Node::Root() {
    return _parent && !_parent->_scene ? _parent->Root() : *this;
}

bool Node::IsUnder(const Node& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsUnder(ancestor));
}

std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> children;
    children.reserve(_children.size());
    for (const auto& child : _children)
        if (Ref<Node> alive = *child) children.push_back(std::move(alive));
    return children;
}

Ref<Node> Node::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return *child;
        // A child's whole subtree is searched before its next sibling, so a deep match can win
        // over a later direct child.
        if (const Ref<Node> found = child->FindChild(name)) return found;
    }
    return {};
}

std::size_t Node::SiblingIndex() const {
    const auto& siblings = _parent->_children;
    return std::size_t(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(std::size_t index) {
    auto& siblings = _parent->_children;
    const auto from = siblings.begin() + std::ptrdiff_t(SiblingIndex());
    const auto to = siblings.begin() + std::ptrdiff_t(std::min(index, siblings.size() - 1));
    if (from == to) return;
    // The siblings between shift by one and keep their order. In A B C D, moving A to 2 gives B C
    // A D, and moving D to 1 gives A D B C.
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    _parent->NotifyChildrenChanged();
}

Scene& Node::GetScene() const {
    return _scene ? *_scene : _parent->GetScene();
}

void Node::KeepAcrossScenes() {
    Root().SetParent(_graph.persistentTop, Keep::LocalPose);
}

Observable<> Node::ChildrenChanged() {
    if (!_childrenChanged) _childrenChanged = std::make_unique<Subject<>>();
    return *_childrenChanged;
}

void Node::NotifyChildrenChanged() {
    if (_childrenChanged) _childrenChanged->OnNext();
}

void Node::OfferAsHost() {
    host = this;
}

Node& Node::TakeHost() {
    if (!host) throw std::logic_error("A component can be made only by Node::Add");
    return *std::exchange(host, nullptr);
}

void Node::Adopt(std::unique_ptr<Component> component) {
    ++_graph.treeClock;
    // The component is in the node's list before the graph hears of it, so hooks run from here can
    // find it with Get.
    _graph.Enter(*_components.emplace_back(std::move(component)));
}

Component* Node::First(Test test, Reach reach, Inactive inactive) const {
    // This path ignores the inactive argument.
    if (reach == Reach::Self) { // The common case, without allocating.
        for (const auto& component : _components)
            if (test(*component)) return component.get();
        return nullptr;
    }
    std::vector<Component*> found;
    Collect(test, reach, inactive, 1, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<Component*> Node::All(Test test, Reach reach, Inactive inactive) const {
    std::vector<Component*> found;
    Collect(test, reach, inactive, std::numeric_limits<std::size_t>::max(), found);
    return found;
}

void Node::Collect(Test test, Reach reach, Inactive inactive, std::size_t most, std::vector<Component*>& found) const {
    // Downwards a node's own switch is enough, so a search can start inside a tree whose parent is
    // switched off. Upwards, Skip requires the node to be active in the hierarchy.
    if (inactive == Inactive::Include || _activeInHierarchy || (reach == Reach::Down && _activeSelf))
        for (const auto& component : _components)
            if (found.size() < most && test(*component)) found.push_back(component.get());

    if (reach == Reach::Up && _parent && found.size() < most) _parent->Collect(test, reach, inactive, most, found);
    if (reach != Reach::Down) return;
    for (const auto& child : _children)
        if (found.size() < most && (inactive == Inactive::Include || child->_activeSelf))
            child->Collect(test, reach, inactive, most, found);
}

} // namespace Engine
