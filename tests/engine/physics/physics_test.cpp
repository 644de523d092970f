/*
 * Exercises the Physics service on small scenes: rays, trigger contacts, cut planes, and agents
 * and bodies on a floor. CastFrom shoots along +z from z = -10, so a hit's distance is its z plus
 * 10. Rays are answered at once, while trigger events and movement need RunFrames after a change
 * before they can be checked.
 */
#include "engine/physics/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "support/world_test.h"

using namespace Engine;

using testing::ElementsAre;
using Testing::Near;

namespace {

/// Two unit squares facing -z, at x from 0 to 1 and from 2 to 3, with a gap between.
std::shared_ptr<Mesh> TwoPanes() {
    MeshData data;
    for (const float left : {0.f, 2.f}) {
        // Indices count from the pane's own first corner, so the second pane uses 4, 5, 6 and 4,
        // 6, 7.
        const auto first = std::uint32_t(data.positions.size());
        for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            data.positions.emplace_back(left + corner.x, corner.y, 0);
            // Each pane spans the whole texture, so x = 2.25 on the second one gives u = 0.25.
            data.uvs.push_back(corner);
        }
        for (const std::uint32_t index : {0, 1, 2, 0, 2, 3}) data.indices.push_back(first + index);
    }
    return std::make_shared<Mesh>(std::move(data));
}

struct PhysicsTest : Testing::WorldTest {
    std::optional<RaycastHit> CastFrom(float x, float y, LayerMask layers = Physics::RaycastLayers) {
        return Service<Physics>().Raycast({{x, y, -10}}, Physics::Unlimited, layers);
    }
};

} // namespace

TEST_F(PhysicsTest, ARayFindsTheNearestColliderOfItsLayers) {
    // Turned by 90 degrees about y, the long side lies along z from -2 to 2, which puts the face
    // toward the ray at z = -2.
    Collider& box = NewNode("box").SetEulerAngles({0, 90, 0}).Add<BoxCollider>({.size = {4, 1, 1}});
    // The hit at z = -6 shows a radius of 1: the sphere's 0.5 by default, doubled by the node's
    // scale.
    Collider& ball = NewNode("ball").SetPosition({0, 0, -5}).SetLocalScale(2).Add<SphereCollider>();
    EXPECT_EQ(CastFrom(0, 0)->collider, &ball);
    EXPECT_THAT(CastFrom(0, 0)->point, Near(Vec3(0, 0, -6)));

    // The default layers leave this one out, so the ray now passes through the ball and reaches
    // the box behind it.
    ball.GetNode().SetLayer(Layer::IgnoreRaycast);
    EXPECT_THAT(CastFrom(0, 0)->point, Near(Vec3(0, 0, -2)));
    EXPECT_THAT(CastFrom(0, 0)->normal, Near(Direction::Back));
    EXPECT_FALSE(Service<Physics>().Raycast({})) << "from inside";

    box.GetNode().SetLocalScale(0);
    EXPECT_FALSE(CastFrom(0, 0));
    // The cast over all layers would find the ball again, so a miss shows that being disabled
    // counts by itself.
    ball.SetEnabled(false);
    EXPECT_FALSE(CastFrom(0, 0, LayerMask::All()));
}

TEST_F(PhysicsTest, AMeshIsHitWhereItNowStandsWithoutANewTree) {
    const auto mesh = TwoPanes();
    Node& parent = NewNode("parent");
    MeshCollider& panes = parent.AddChild("panes").Add<MeshCollider>({.mesh = mesh});
    EXPECT_THAT(CastFrom(2.25f, 0.5f)->textureCoord, Near(Vec2(0.25f, 0.5f)));
    EXPECT_FALSE(CastFrom(1.5f, 0.5f));
    const auto tree = mesh->CollisionTree();

    // The panes now cover x from 0 to 40 and from 80 to 120 at z = 7. A ray at x = 60 goes through
    // the gap, and one at (30, 10) hits after 7 + 10 = 17 at u = 30 / 40 and v = 10 / 40.
    parent.SetLocalScale(40).SetPosition({0, 0, 7});
    EXPECT_FALSE(CastFrom(60, 20));
    EXPECT_NEAR(CastFrom(30, 10)->distance, 17, 1e-3f);
    EXPECT_THAT(CastFrom(30, 10)->textureCoord, Near(Vec2(0.75f, 0.25f)));
    // The same tree must serve after the parent has moved and scaled, since building one for each
    // change of transform would be costly.
    EXPECT_EQ(mesh->CollisionTree(), tree);

    panes.SetConvex(true);
    EXPECT_NEAR(CastFrom(60, 20).value().distance, 17, 1e-3f) << "the hull spans the gap";
}

TEST_F(PhysicsTest, ASmallConvexMeshIsHitAndTouchedAsABigOneIs) {
    // As small as a structure of the ear, and as far from the eye as a structure at arm's length. The mesh's faces lie
    // within a tenth of the radius inside the sphere.
    const Vec3 eye{0, 1.6f, -0.4f};
    for (const float radius : {0.002f, 0.005f, 0.02f, 0.5f}) {
        Node& node = NewNode("ball").SetPosition({0.3f, 1.2f, 0.6f});
        Collider& hull = node.Add<MeshCollider>({.mesh = Primitives::Sphere(radius, 12), .convex = true});
        const Vec3 toward = glm::normalize(node.Position() - eye);
        // Both are perpendicular to the line of sight, so castAside shifts the ray sideways by
        // multiples of the radius, whatever the ball's size.
        const Vec3 right = glm::normalize(glm::cross(Direction::Up, toward)), up = glm::cross(toward, right);
        const auto castAside = [&](Vec2 aside) {
            return hull.Raycast({eye + (right * aside.x + up * aside.y) * radius, toward}, 10);
        };
        // The farthest of these is about 0.71 radii from the middle, well inside the hull, while
        // the miss below passes at 1.1 radii.
        for (const Vec2 aside : {Vec2(0), Vec2(0.6f, 0), Vec2(0, -0.6f), Vec2(0.5f, 0.5f)}) {
            const auto hit = castAside(aside);
            ASSERT_TRUE(hit) << radius << " " << aside.x << " " << aside.y;
            EXPECT_NEAR(glm::distance(hit->point, node.Position()), radius, 0.1f * radius) << radius;
        }
        EXPECT_FALSE(castAside({1.1f, 0})) << radius;

        // The tip's own radius is 0.2 of the ball's, so from 1.1 radii it reaches in to 0.9 and
        // touches. From 1.3 it reaches 1.1 and stays clear.
        Node& finger = NewNode("finger").SetPosition(node.Position() - toward * 1.1f * radius);
        auto& tip = finger.Add<SphereCollider>({.radius = 0.2f * radius, .trigger = true});
        EXPECT_TRUE(tip.Overlaps(hull)) << radius;
        EXPECT_NEAR(glm::distance(hull.ClosestPoint(finger.Position()), node.Position()), radius, 0.1f * radius);
        finger.SetPosition(node.Position() - toward * 1.3f * radius);
        EXPECT_FALSE(tip.Overlaps(hull)) << radius;
        node.Destroy();
        finger.Destroy();
    }
}

TEST_F(PhysicsTest, EveryEnterGetsItsExit) {
    Collider& panes = NewNode("panes").Add<MeshCollider>({.mesh = TwoPanes()});
    // The sphere spans x from 1.3 to 1.7, between the panes' edges at 1 and 2.
    Node& hand = NewNode("hand").SetLayer(Layer::Touch).SetPosition({1.5f, 0.5f, 0});
    Collider& touch = hand.Add<SphereCollider>({.radius = 0.2f, .trigger = true});
    std::string events;
    // A question mark would show an event that names a collider other than the panes. The exit
    // after the panes are destroyed must still compare equal to them.
    touch.TriggerEnter().Subscribe([&](const Ref<Collider>& other) { events += other == &panes ? '(' : '?'; });
    touch.TriggerStay().Subscribe([&] { events += '-'; });
    touch.TriggerExit().Subscribe([&](const Ref<Collider>& other) { events += other == &panes ? ')' : '?'; });

    RunFrames();
    EXPECT_EQ(events, "") << "in the gap";
    // The first step brings the hand about 0.14 from the pane's edge, within its radius of 0.2,
    // and the empty one lets the contact last. Then the contact is ended by disabling, by layers
    // that no longer meet, by deactivation and by destruction, and each must bring an exit.
    const std::function<void()> steps[] = {
        [&] { hand.SetPosition({1.1f, 0.5f, 0.1f}); },
        [] {},
        [&] { panes.SetEnabled(false); },
        [&] { panes.SetEnabled(true); },
        [&] { Service<Physics>().SetLayersMeet(Layer::Touch, Layer::Default, false); },
        [&] { Service<Physics>().SetLayersMeet(Layer::Touch, Layer::Default, true); },
        [&] { hand.SetActive(false); },
        [&] { hand.SetActive(true); },
        [&] { panes.GetNode().Destroy(); },
    };
    for (const auto& step : steps) {
        step();
        RunFrames();
    }
    EXPECT_EQ(events, "(-)()()(-)");
}

TEST_F(PhysicsTest, WhatACutLeavesBelowItsPlaneIsNeitherHitNorTouched) {
    Collider& panes = NewNode("panes").Add<MeshCollider>({.mesh = TwoPanes()});
    panes.SetCutPlane(std::make_shared<Plane>(Plane{.point = {0, 0.5f, 0}, .normal = Direction::Up}));
    Node& hand = NewNode("hand").SetLayer(Layer::Touch);
    int touching = 0;
    Collider& touch = hand.Add<SphereCollider>({.radius = 0.1f, .trigger = true});
    touch.TriggerEnter().Subscribe([&] { ++touching; });
    touch.TriggerExit().Subscribe([&] { --touching; });

    // A fingertip that reaches over the plane touches; a ray meets only what lies above it.
    for (const auto& [height, touched, hit] :
         {std::tuple{0.2f, false, false}, {0.45f, true, false}, {0.8f, true, true}}) {
        // The tip reaches 0.1 higher than its centre: from 0.2 it stays below the plane at 0.5,
        // and from 0.45 it gets to 0.55. The hand also stands in the ray's path, and the misses
        // show that the ray passes it.
        hand.SetPosition({0.5f, height, 0.05f});
        RunFrames();
        EXPECT_EQ(touching, int(touched)) << height;
        EXPECT_EQ(CastFrom(0.5f, height).has_value(), hit) << height;
    }
    // The hand is still touching here, and its exit callback writes to the local counter, so it is
    // taken down while the counter exists.
    hand.Destroy();
    RunFrames();
}

TEST_F(PhysicsTest, AgentsAndBodiesStayOnTheGround) {
    // The floor's top is at y = 0 and its edges are at 2 and -2 in x and z.
    NewNode("floor").SetLayer(Layer::NavMesh).Add<BoxCollider>({.center = {0, -0.5f, 0}, .size = {4, 1, 4}});
    Node& walker = NewNode("walker");
    walker.Add<NavAgent>().SetBaseOffset(1.5f);
    Node& ball = NewNode("ball").SetPosition({0, 3, 0});
    ball.Add<SphereCollider>();
    ball.Add<Rigidbody>();

    for (int frame = 0; frame < 100; ++frame) {
        // A hundred steps ask for x = 10 and z = 1. The floor's edge holds x at 2, while z gets
        // all the way to 1.
        walker.SetPosition(walker.Position() + Vec3(0.1f, 0, 0.01f));
        RunFrames();
    }
    EXPECT_THAT(walker.Position(), Near(Vec3(2, 1.5f, 1), 1e-2f));
    EXPECT_THAT(ball.Position(), Near(Vec3(0, 0.5f, 0), 1e-2f));
    EXPECT_FALSE(walker.Get<NavAgent>()->Warp({20, 0, 0}));

    // There is no floor at x = 20, so the agent keeps its place there and still gets its base
    // offset.
    Node& floater = NewNode("floater").SetPosition({20, 0, 0});
    floater.Add<NavAgent>().SetBaseOffset(1.5f);
    RunFrames(2);
    EXPECT_THAT(floater.Position(), Near(Vec3(20, 1.5f, 0)));
}
