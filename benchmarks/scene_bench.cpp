/*
 * Times a scene of many idle nodes in three ways: a plain world step, a move of the parent with a
 * flush of the pose changes, and a move followed by a read of each child's position.
 */
#include "engine/engine.h"
#include "suite.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

/// 10,000 nodes under one parent, each with a component that has nothing to do.
const Bench::Suite Idle("scene", [](auto) {
    struct Idler : Component {};
    World world;
    Node& parent = NewNode("parent");
    for (int i = 0; i < 10'000; ++i) parent.AddChild("child").Add<Idler>();
    // A first step keeps the work of starting 10,000 new components out of the figures.
    world.Step(20ms);

    const auto move = [&] { parent.SetPosition(parent.Position() + Direction::Up); };
    Bench::Report("scene.idle_frame_ms", Bench::MedianMs(1001, [&] { world.Step(20ms); }));
    Bench::Report("scene.move_parent_ms", Bench::MedianMs(1001, [&] {
                      move();
                      world.FlushPoseChanges();
                  }));
    Bench::Report("scene.read_poses_ms", Bench::MedianMs(101, [&] {
                      // Moving before each pass makes the reads follow a change, instead of
                      // repeating on a still tree.
                      move();
                      for (std::size_t i = 0; i < parent.ChildCount(); ++i) parent.Child(i).Position();
                  }));
});

} // namespace
