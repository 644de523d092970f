#pragma once

#include "engine/core/math.h"
#include "engine/reactive/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;
class SceneGraph;

/// Fills an empty node with components and children. See `Instantiate`.
using Template = std::function<void(Node&)>;

enum class Inactive { Skip, Include };
enum class Keep { WorldPose, LocalPose };

/// A named place in the scene: a pose under a parent, with components. It owns those and its children; everyone else
/// holds a `Ref`. World poses are worked out when they are read, so moving a parent costs nothing by itself.
class Node final : public Object {
public:
    ~Node() override;

    const std::string& Name() const { return _name; }
    Node& SetName(std::string name);
    /// The names from the root down, joined by '/'.
    std::string FullName() const;
    Layer GetLayer() const { return _layer; }
    Node& SetLayer(Layer layer);
    Node& SetLayerRecursively(Layer layer);

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    Node& SetActive(bool active);
    /// At the end of the frame, with its components and children.
    void Destroy();
    /// Subscriptions that end with the node.
    CompositeDisposable& Disposable() { return _disposable; }

    // The tree.

    /// An empty child, at this node's pose.
    Node& AddChild(std::string name);
    /// A child built from a template: inert until the template has run, and then created and enabled at once.
    Node& Instantiate(std::string name, const Template& build);
    /// Empty for a node at the top of its scene.
    Ref<Node> Parent() const;
    /// An empty parent moves it to the top of its scene. Throws for a parent that lies under this node.
    void SetParent(const Ref<Node>& parent, Keep keep = Keep::WorldPose);
    Node& Root();
    /// True for the node itself too.
    bool IsUnder(const Node& ancestor) const;
    std::size_t ChildCount() const { return _children.size(); }
    Node& Child(std::size_t index) const { return *_children.at(index); }
    /// A copy, so the tree may change while it is walked.
    std::vector<Ref<Node>> Children() const;
    /// The first node of that name below this one, depth first, active or not.
    Ref<Node> FindChild(std::string_view name) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    Scene& GetScene() const;
    /// Lets the root of this node's tree survive scene loads.
    void KeepAcrossScenes();
    /// Fires when a child comes, goes, changes its place among its siblings, or is switched on or off.
    Observable<> ChildrenChanged();

    // Components, by class or interface.

    /// In a scene or template that is being built the component stays inert; otherwise its hooks run at once.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        OfferAsHost();
        T* component = new T(std::forward<Args>(args)...);
        Adopt(std::unique_ptr<Component>(component));
        return *component;
    }
    /// Lets the set-up be written in braces: `node.Add<Lamp>({.colour = red})`.
    template <class T>
    T& Add(typename T::Setup setup) {
        return Add<T, typename T::Setup>(std::move(setup));
    }
    template <class T>
    Ref<T> Get() const {
        return Cast<T>(First(&Is<T>, Reach::Self, Inactive::Include));
    }
    template <class T>
    T& GetOrAdd() {
        const Ref<T> present = Get<T>();
        return present ? *present : Add<T>();
    }
    /// On this node or below, depth first.
    template <class T>
    Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
        return Cast<T>(First(&Is<T>, Reach::Down, inactive));
    }
    /// On this node or above.
    template <class T>
    Ref<T> GetInParents(Inactive inactive = Inactive::Include) const {
        return Cast<T>(First(&Is<T>, Reach::Up, inactive));
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        return CastAll<T>(All(&Is<T>, Reach::Self, Inactive::Include));
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        return CastAll<T>(All(&Is<T>, Reach::Down, inactive));
    }

    // The pose.

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return Engine::EulerAngles(_localRotation); }
    Node& SetLocalPosition(Vec3 position);
    Node& SetLocalRotation(Quat rotation);
    Node& SetLocalScale(Vec3 scale);
    Node& SetLocalScale(float scale) { return SetLocalScale(Vec3(scale)); }
    Node& SetLocalEulerAngles(Vec3 degrees) { return SetLocalRotation(Euler(degrees)); }

    Vec3 Position() const { return LocalToWorld()[3]; }
    Quat Rotation() const;
    /// The size in the world along the node's own axes; approximate under a turned parent of uneven scale.
    Vec3 Scale() const;
    Vec3 EulerAngles() const { return Engine::EulerAngles(Rotation()); }
    Node& SetPosition(Vec3 position);
    Node& SetRotation(Quat rotation);
    Node& SetEulerAngles(Vec3 degrees) { return SetRotation(Euler(degrees)); }
    Node& SetPose(const Pose& pose) { return SetPosition(pose.position).SetRotation(pose.rotation); }
    Pose GetPose() const { return {Position(), Rotation()}; }

    Vec3 Right() const { return Rotation() * Direction::Right; }
    Vec3 Up() const { return Rotation() * Direction::Up; }
    Vec3 Forward() const { return Rotation() * Direction::Forward; }
    /// Points +z at `target`.
    Node& LookAt(Vec3 target, Vec3 up = Direction::Up);
    Node& RotateAround(Vec3 point, Vec3 axis, float degrees);

    const Mat4& LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld() * Vec4(local, 1); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    /// An axis of scale 0 gives 0.
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::conjugate(Rotation()) * world; }

private:
    friend class Component;
    friend class Scene;
    friend class SceneGraph;
    friend class World;

    using Test = bool (*)(const Component&);
    enum class Reach { Self, Down, Up };
    template <class T>
    static bool Is(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
    template <class T>
    static Ref<T> Cast(Component* component) {
        return Ref<Component>(component).template As<T>();
    }
    template <class T>
    static std::vector<Ref<T>> CastAll(const std::vector<Component*>& components) {
        std::vector<Ref<T>> cast;
        for (Component* component : components) cast.push_back(Cast<T>(component));
        return cast;
    }
    Component* First(Test test, Reach reach, Inactive inactive) const;
    std::vector<Component*> All(Test test, Reach reach, Inactive inactive) const;
    void Collect(Test test, Reach reach, Inactive inactive, std::size_t most, std::vector<Component*>& found) const;

    Node(SceneGraph& graph, std::string name);
    /// Tells the component about to be constructed which node it is on.
    void OfferAsHost();
    static Node& TakeHost();
    void Adopt(std::unique_ptr<Component> component);
    void Attach(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Detach();
    void NotifyChildrenChanged();
    void RefreshActive();
    void SpreadActive(std::vector<Component*>& affected);
    void CountPoseWatchers(int change);
    Node& Moved();

    SceneGraph& _graph;
    std::string _name;
    Node* _parent = nullptr;
    Scene* _scene = nullptr; ///< Set only on the hidden node that holds a scene's top nodes.
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    CompositeDisposable _disposable;
    std::unique_ptr<Subject<>> _childrenChanged;

    Vec3 _localPosition, _localScale{1};
    Quat _localRotation;
    mutable Mat4 _localToWorld;
    mutable Quat _rotation;
    // Ticks of the graph's pose clock.
    std::uint64_t _movedAt = 0, _flushedAt = 0;
    mutable std::uint64_t _computedAt = 0, _checkedAt = 0;
    int _poseWatchers = 0; ///< On this node and below.

    Layer _layer = Layer::Default;
    bool _activeSelf = true, _activeInHierarchy = true, _dying = false, _inMovedList = false;
};

} // namespace Engine
