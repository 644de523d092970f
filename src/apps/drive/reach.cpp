/*
 * Finds where to point so that a pointer really meets a target and not something in front of it.
 * Search takes sample points on the nodes that a target resolves to, asks a probe what is met on
 * the way to each, and keeps the point that tolerates the most tremor, or throws a Failure that
 * says what went wrong. WithMouse and From share that search and differ in the probe: one looks
 * through a pixel at canvases and colliders, the other casts a physics ray from an origin. Middle
 * probes nothing, and a target that is a plain point skips the search.
 */
#include "apps/drive/reach.h"

#include "apps/drive/words.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "vr_input/interaction/contracts.h"

using namespace Engine;

namespace Drive::Reach {
namespace {

constexpr std::size_t SamplesPerTarget = 3000, HitsToCompare = 60;
// In ascending order, since Steadiness stops at the first one that misses.
constexpr std::array Tremors{0.03f, 0.1f, 0.3f, 0.8f}; ///< In degrees.
/// A widget's collider stands a little proud of its canvas, and does not hide it.
constexpr float WidgetDepth = 0.05f;

/// What a pointer meets first: on a canvas, among the colliders, or both where they lie together.
struct Met {
    // Either may be null. Both null means that the pointer meets nothing, which Search treats
    // differently from a probe that returns no Met at all.
    Ref<Node> graphic, solid;
    Vec3 point;
};

/// What is met on the way to a point of the target, missed by `error` degrees; nothing if one cannot point there.
using Probe = std::function<std::optional<Met>(const Node& target, Vec3 point, Vec2 error)>;

/// Spreads points evenly through a unit cube however many are taken, starting in the middle.
Vec3 Spread(std::size_t index) {
    // Nothing here is random: index 0 gives (0.5, 0.5, 0.5) and index 1 about (0.319, 0.171,
    // 0.050), so the same scene yields the same samples.
    return glm::fract(0.5 + double(index) * glm::dvec3(0.8191725134, 0.6710436067, 0.5497004779));
}

void SampleCollider(const Collider& collider, std::size_t count, std::vector<Vec3>& points) {
    const auto* shaped = dynamic_cast<const MeshCollider*>(&collider);
    if (!shaped || !shaped->GetMesh() || shaped->GetMesh()->TriangleCount() == 0) {
        const Bounds box = collider.Bounds();
        // Without triangles to pick from, points of the bounding box are moved to the closest
        // point of the collider.
        for (std::size_t index = 0; index < std::min<std::size_t>(count, 500); ++index)
            points.push_back(collider.ClosestPoint(box.min + box.Size() * Spread(index)));
        return;
    }
    const MeshData& mesh = shaped->GetMesh()->Data();
    const std::size_t triangles = shaped->GetMesh()->TriangleCount();
    for (std::size_t index = 0; index < count; ++index) {
        const Vec3 pick = Spread(index);
        // Triangles are picked by number, not by area: with 10 of them, 0.319 picks triangle 3,
        // whose indices start at 9. The min keeps a product that rounds up to the count from
        // reading past the last one.
        const std::size_t first = 3 * std::min(std::size_t(pick.x * float(triangles)), triangles - 1);
        const auto corner = [&](int which) { return mesh.positions[mesh.indices[first + which]]; };
        // The square root evens out the density, because area grows with the square of the
        // distance from corner 0: a pick.z of 0.25 lands halfway to the opposite edge, and a
        // quarter of the area lies nearer.
        const Vec3 inside = glm::mix(corner(0), glm::mix(corner(1), corner(2), pick.y), std::sqrt(pick.z));
        points.push_back(collider.GetNode().TransformPoint(inside));
    }
}

std::vector<Ref<Collider>> CollidersOf(const Node& node) {
    auto colliders = node.GetAllInChildren<Collider>();
    std::erase_if(colliders, [](const auto& collider) { return !collider->IsActiveAndEnabled(); });
    return colliders;
}

std::optional<Rect> RectOf(const Node& node) {
    if (const auto text = node.Get<Ui::Text>()) return text->TextBounds();
    if (const auto rect = node.Get<Ui::RectTransform>()) return rect->GetRect();
    return std::nullopt;
}

/// Points on the node that are worth a try, the likeliest first.
std::vector<Vec3> Samples(const Node& node) {
    std::vector<Vec3> points;
    if (const auto rect = RectOf(node))
        for (std::size_t index = 0; index < 100; ++index)
            points.push_back(node.TransformPoint({rect->min + rect->Size() * Vec2(Spread(index)), 0}));
    const auto colliders = CollidersOf(node);
    // The colliders share the budget, but each is allotted at least 20: 200 colliders would get 15
    // each by division, and get 20 instead.
    for (const auto& collider : colliders)
        SampleCollider(*collider, std::max<std::size_t>(SamplesPerTarget / colliders.size(), 20), points);
    return points;
}

/// On the control itself, or on a background or collider that is its earlier sibling.
bool LiesOn(const Node& caption, const Node& surface) {
    // The plate behind a key is not the key.
    const auto key = caption.GetInParents<Views::IClickable>().As<Component>();
    if (key && !surface.IsUnder(key->GetNode())) return false;
    // The check for a parent keeps two root nodes, whose parents are both null, from passing as
    // siblings.
    const bool siblings = surface.Parent() && surface.Parent() == caption.Parent();
    return caption.IsUnder(surface) || (siblings && surface.SiblingIndex() < caption.SiblingIndex());
}

bool Counts(const Met& met, const Node& target) {
    const auto is = [&](const Ref<Node>& node) {
        // A caption or an icon takes no rays itself; the control that it lies on does.
        return node && (node->IsUnder(target) || (target.Get<Ui::Graphic>() && LiesOn(target, *node)));
    };
    return is(met.graphic) || is(met.solid);
}

/// How many of ever larger tremors of the hand would still leave the pointer on the target.
int Steadiness(const Probe& probe, const Node& target, Vec3 point) {
    // The result runs from 0 to 4, and a tremor counts only if all four sides hold: a point that
    // holds at 0.1 degrees but slips off one side at 0.3 scores 2. Leaving the screen counts as a
    // miss.
    int survived = 0;
    for (const float degrees : Tremors) {
        for (const Vec2 side : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)})
            if (const auto met = probe(target, point, side * degrees); !met || !Counts(*met, target)) return survived;
        ++survived;
    }
    return survived;
}

struct Spot {
    Ref<Node> node;
    Vec3 point;
};

// Nodes are tried in the order in which they resolve, and the first with any hit wins, even if a
// later one would be steadier.
Spot Search(const Target& target, const Probe& probe) {
    std::optional<Spot> best;
    // Below the lowest score, so that a hit that survives no tremor is still taken when there is
    // none better.
    int bestSteadiness = -1;
    std::map<std::string, int> obstacles;
    bool sampled = false, inView = false;
    for (const Ref<Node>& node : target.Resolve()) {
        std::size_t hits = 0;
        for (const Vec3 point : Samples(*node)) {
            sampled = true;
            const auto met = probe(*node, point, {});
            if (!met) continue;
            inView = true;
            if (!Counts(*met, *node)) {
                if (const auto obstacle = met->graphic ? met->graphic : met->solid) ++obstacles[obstacle->FullName()];
                continue;
            }
            if (const int steadiness = Steadiness(probe, *node, point); steadiness > bestSteadiness) {
                best = {node, met->point};
                bestSteadiness = steadiness;
            }
            // Nothing can beat a point that survives every tremor; otherwise the steadiest of the
            // node's first 60 hits has to do.
            if (bestSteadiness == std::ssize(Tremors) || ++hits == HitsToCompare) break;
        }
        if (best) return *best;
    }
    const std::string what = fmt::format("\"{}\" cannot be reached", target.name);
    if (!sampled) throw Failure(what + ": it has no enabled collider and no rectangle");
    if (!inView) throw Failure(what + ": it is off the screen; look at it first");
    if (obstacles.empty()) throw Failure(what + ": the ray passes through it");
    // The obstacle that blocked the most samples is the one named.
    const auto worst = std::ranges::max_element(obstacles, {}, [](const auto& entry) { return entry.second; });
    throw Failure(fmt::format("{}: the ray meets {}", what, worst->first));
}

Camera& MainCamera() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) throw Failure("there is no camera");
    return *camera;
}

std::optional<Vec2> PixelOf(const Node* node, Vec3 point) {
    const Ref<Ui::Canvas> canvas = node ? node->GetInParents<Ui::Canvas>() : Ref<Ui::Canvas>();
    const bool onScreenCanvas = canvas && !canvas->EventCamera();
    // Points on a canvas without an event camera are pixels already; the 1 merely lets them pass
    // the depth test below, which refuses what is not in front of the camera.
    Vec3 pixel = onScreenCanvas ? Vec3(Vec2(point), 1) : MainCamera().WorldToScreenPoint(point);
    if (pixel.z <= 0 || !Rect{{}, MainCamera().PixelSize()}.Contains(pixel)) return std::nullopt;
    return pixel;
}

Ui::RaycastResult TopGraphic(Vec2 pixel) {
    Ui::PointerEventData pointer;
    pointer.position = pixel;
    std::vector<Ui::RaycastResult> results;
    for (const auto& canvas : FindAll<Ui::Canvas>())
        if (canvas->IsActiveAndEnabled()) canvas->Raycast(pointer, results);
    // Canvases without an event camera come first, then the higher sorting order, then the nearer
    // graphic. Distances are rounded to thousandths, so 1.2001 and 1.2004 tie and the earlier
    // result stays.
    const auto depth = [](const Ui::RaycastResult& result) {
        return std::tuple(bool(result.raycaster->EventCamera()), -result.sortingOrder,
                          std::round(result.distance * 1000));
    };
    return results.empty() ? Ui::RaycastResult() : *std::ranges::min_element(results, {}, depth);
}

Met UnderMouse(Vec2 pixel) {
    const Ui::RaycastResult graphic = TopGraphic(pixel);
    if (graphic.node && !graphic.raycaster->EventCamera()) return {graphic.node};
    const auto hit = Service<Physics>().Raycast(MainCamera().ScreenPointToRay(pixel));
    // With a graphic at 2.00, a collider at 2.10 is left out, one at 1.97 is reported together
    // with the graphic, and one at 1.90 hides it.
    if (!hit || (graphic.node && graphic.distance < hit->distance - WidgetDepth)) return {graphic.node};
    const bool hidden = hit->distance < graphic.distance - WidgetDepth;
    return {hidden ? Ref<Node>() : graphic.node, hit->collider->GetNode(), hit->point};
}

} // namespace

Vec2 WithMouse(const Target& target) {
    if (target.kind == Target::Kind::Point) {
        if (const auto pixel = PixelOf(nullptr, target.point)) return *pixel;
        throw Failure("that point is off the screen; look at it first");
    }
    // 1080 pixels over a field of view of 60 make 18 per degree, so the largest tremor shifts the
    // mouse by 14.4 pixels.
    const float pixelsPerDegree = float(MainCamera().PixelSize().y) / MainCamera().FieldOfView();
    const Spot spot = Search(target, [&](const Node& node, Vec3 point, Vec2 error) -> std::optional<Met> {
        const auto pixel = PixelOf(&node, point);
        if (!pixel) return std::nullopt;
        Met met = UnderMouse(*pixel + error * pixelsPerDegree);
        met.point = point; // Only the pixel matters.
        return met;
    });
    // This has a value because the probe kept the sample point itself, which had already projected
    // onto the screen for the same node.
    return PixelOf(&*spot.node, spot.point).value();
}

Vec3 From(Vec3 origin, const Target& target) {
    if (target.kind == Target::Kind::Point) return target.point;
    return Search(target,
                  [&](const Node&, Vec3 point, Vec2 error) -> std::optional<Met> {
                      // The error turns within the frame of the aimed ray, so a tremor has the
                      // same size whichever way the ray points.
                      const Vec3 direction =
                          LookRotation(point - origin) * Euler(error.y, error.x, 0) * Direction::Forward;
                      const auto hit = Service<Physics>().Raycast({origin, direction});
                      // A ray that hits nothing gives an empty Met, so Search reports that it
                      // passes through the target, not that the target is off the screen.
                      return hit ? Met{.solid = hit->collider->GetNode(), .point = hit->point} : Met();
                  })
        .point;
}

// Takes the first resolved node only, and does not check whether anything hides it.
Vec3 Middle(const Target& target) {
    if (target.kind == Target::Kind::Point) return target.point;
    const Node& node = *target.Resolve().front();
    if (const auto rect = RectOf(node)) return node.TransformPoint({rect->Center(), 0});
    std::optional<Bounds> box;
    const auto include = [&](const Bounds& more) { box ? box->Encapsulate(more) : void(box = more); };
    for (const auto& collider : CollidersOf(node)) include(collider->Bounds());
    // Renderers are consulted only when no enabled collider gave a box; with neither, the node's
    // own position serves.
    if (!box)
        for (const auto& renderer : node.GetAllInChildren<Renderer>()) include(renderer->WorldBounds());
    return box ? box->Center() : node.Position();
}

} // namespace Drive::Reach
