/*
 * Shows an enlarged skull swaying over a plinth, provided the current content has one. The plinth
 * and an empty turntable are built at once; the model is read on a worker and then put on the
 * turntable, which is already turning and grows from nothing to full size.
 */
#include "scenes/start_menu/showpiece.h"

#include "anatomy_data/current_content.h"
#include "engine/assets/model.h"
#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "scenes/environments/scenery.h"
#include "scenes/theme.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Scenes {
namespace {

constexpr const char* SkullKey = "UniversityMale/Skeletal/Head_Skeletal";
// The plinth's top is measured from the middle of the skull, and the sway is in degrees to either
// side.
constexpr float Enlargement = 3.7f, PlinthTop = -0.66f, Sway = 40;
constexpr Seconds SwayTime = 9s;

/// It stops with `holder`.
Task<> LoadSkull(Node& holder, Path file) {
    // The path is taken by value because the coroutine outlives the call that started it; the
    // worker's function has a copy of its own.
    const Model model = co_await RunOnWorker([file] { return ReadModel(file); });
    holder.Instantiate("Skull", [&model](Node& root) { model.Build(root); }).SetLocalPosition({});
    TweenScale(holder, Enlargement, 0.6s);
}

void AddPlinth(Node& place) {
    // The floor as seen from `place`, taking it to be at height 0 in the world: with `place` at
    // 1.5 it is at -1.5, and the plinth reaches down to it.
    const float floor = -place.Position().y;
    Scenery plinth([](Vec3 point, Vec3 normal) {
        return 0.9f + 0.9f * std::max(0.f, normal.y) + 0.5f * std::max(0.f, -normal.z) + 0.35f * (point.y - PlinthTop);
    });
    plinth.Add(Turned({{0.34f, floor}, {0.34f, PlinthTop - 0.02f}, {0.32f, PlinthTop}, {0, PlinthTop}}), Theme::Card)
        .Glow(Primitives::Torus(0.335f, 0.007f, 64, 6), Theme::Accent, {0, PlinthTop - 0.01f, 0})
        .AddTo(place);
}

} // namespace

void AddShowpiece(Node& place) {
    // If the pack has no such model, not even the plinth is built.
    const auto file = Service<Database::CurrentContent>().Pack().Find(SkullKey);
    if (!file) return;
    AddPlinth(place);
    // It turns from side to side, and so never shows its back. The user is at -z, and to the right.
    Node& holder = place.AddChild("Turntable").SetLocalScale(0).SetLocalEulerAngles({0, 145 - Sway, 0});
    // From 105 degrees it turns by 80 to 185, and back again, 9 seconds each way: 40 to either
    // side of 145.
    TweenSpin(holder, Direction::Up, 2 * Sway, SwayTime).SetEase(Ease::InOutSine).SetLoops(Forever, LoopType::Yoyo);
    LoadSkull(holder, *file);
}

} // namespace Scenes
