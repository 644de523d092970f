/*
 * Builds a coarse skeleton from the real tables, moves and enlarges it, and checks that subparts
 * and animations still land on the right places. Expected points are written in table millimetres
 * and go through the same displacement as the meshes, so the two can be compared directly.
 * Subparts are judged by the centre of their painted triangles, animations by how chosen points
 * travel between the first and last key. The tables themselves are checked for their number of
 * bones and their Latin names.
 */
#include "content/animations/animations.h"
#include "content/model/body_model.h"
#include "content/model/frame.h"
#include "content/names/terminology.h"
#include "content/shapes/body_table.h"
#include "content/shapes/mesher.h"
#include "content/skeleton/skeleton.h"
#include "content/skeleton/subparts.h"
#include "engine/core/workers.h"

#include <glm/gtx/component_wise.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Content {
namespace {

/// The left half and the midline of the skeleton, meshed coarsely to be quick, and displaced so that only rules which
/// follow the bones can fit it.
BodyModel CoarseSkeleton(const Mat4& displacement, const std::function<bool(const TableEntry&)>& wanted) {
    const BodyTable table = ReadSkeletonTables();
    const std::vector<TableEntry>& entries = table.Structures();
    std::vector<Mesh> meshes(entries.size());
    Engine::ParallelFor(entries.size(), [&](std::size_t i) {
        // Returning early leaves an empty mesh in the slot, and the entry still becomes a
        // structure below. Right-hand bones are therefore present but have no mesh until a test
        // supplies one.
        if (entries[i].mirrored || entries[i].shape->field.steps.empty() || !wanted(entries[i])) return;
        const Field& field = entries[i].shape->field;
        // The cell is a twentieth of the longest side, held between 2 and 2.8 mm: a bone of 50 mm
        // gets 2.5, one of 400 mm gets 2.8. Measuring happens before the transform, so these are
        // table millimetres.
        meshes[i] = MeshField(field, std::clamp(glm::compMax(field.Measure().bounds.Size()) / 20, 2.f, 2.8f), {});
        // Each task writes only its own slot of a vector sized beforehand, so the tasks need no
        // lock.
        meshes[i].Transform(displacement * AtlasToPack());
    });
    BodyModel body;
    for (std::size_t i = 0; i < entries.size(); ++i)
        body.Add({.name = entries[i].name,
                  .systems = {SystemType::Skeletal},
                  .parent = entries[i].Attribute("parent"),
                  .mesh = std::move(meshes[i])});
    return body;
}

// Points are scaled first and then moved: (1, 0, 0) goes to (1.05, 0.3, 0.2). There is no shift
// along x, so left and right stay mirror images about x = 0, on which the mirrored femur below
// relies.
const Mat4 Displacement = glm::scale(glm::translate(Mat4(1), {0, 0.3f, 0.2f}), Vec3(1.05f));

/// From the tables' millimetres.
Vec3 Displaced(Vec3 point) {
    return Displacement * AtlasToPack() * glm::vec4(point, 1);
}

Vec3 Posed(const Animation& animation, const std::string& bone, Vec3 point, bool atEnd) {
    const auto& joints = animation.joints;
    const auto holder = std::ranges::find_if(joints, [&](auto& j) { return std::ranges::count(j.structures, bone); });
    if (holder == joints.end()) throw std::out_of_range(animation.id + " lacks " + bone);
    // Starts at the first joint that lists the bone and climbs through its parents. The innermost
    // joint must come first, because a parent's pivot is given for the unposed body and its turn
    // has to carry what the child has already moved. The walk ends past the root or at a joint
    // without keys.
    for (int i = int(holder - joints.begin()); i >= 0 && !joints[i].keys.empty(); i = joints[i].parent) {
        const AnimationJoint::Key& key = atEnd ? joints[i].keys.back() : joints[i].keys.front();
        point = joints[i].pivot + key.offset + key.rotation * (point - joints[i].pivot);
    }
    return point;
}

TEST(Skeleton, HasAll206BonesAndALatinNameForEverything) {
    const Terminology terminology(Engine::Folders::Assets() / "body/terms");
    const BodyTable table = ReadSkeletonTables();
    int bones = 0;
    for (const TableEntry& entry : table.Structures()) {
        EXPECT_NE(terminology.Find(entry.name).latin, "") << entry.name;
        const std::string type = entry.Attribute("type");
        const bool isBoneColoured = entry.Attribute("colour") == "e6dcc3";
        // A bone divided into subparts counts once, through its parent entry. Otherwise an entry
        // needs the bone colour, no type and a shape of its own, so groups and parts in other
        // colours add nothing.
        bones += type == "SubpartParent" || (isBoneColoured && type.empty() && !entry.shape->IsEmpty());
    }
    EXPECT_EQ(bones, 206);
}

TEST(Skeleton, SubpartsLieWhereTheyBelongOnEitherSide) {
    BodyModel body = CoarseSkeleton(Displacement, [](const TableEntry& entry) {
        return entry.name == "Left femur" || entry.name == "Left scapula" || entry.name == "Mandible";
    });
    // CoarseSkeleton skips mirrored entries, so the right femur gets its mesh here, before
    // painting needs it.
    body.Find("Right femur")->mesh = body.Get("Left femur").mesh.Mirrored();
    const float volume = body.Get("Left femur").mesh.Volume();
    PaintSubparts(body);
    // Painting may change the triangles but must keep the shape of the bone.
    EXPECT_NEAR(body.Get("Left femur").mesh.Volume() / volume, 1, 1e-3);

    const std::tuple<const char*, const char*, SubpartType, Vec3> cases[] = {
        {"Left femur", "Body of femur", SubpartType::SP0, {98, -92, 590}},
        {"Left femur", "Head of femur", SubpartType::SP1, {86, -82, 814}},
        {"Right femur", "Head of femur", SubpartType::SP1, {-86, -82, 814}},
        {"Right femur", "Lesser trochanter", SubpartType::SP1, {-102, -62, 750}},
        {"Left scapula", "Coracoid process", SubpartType::SP1, {128, -85, 1328}},
        {"Left scapula", "Glenoid cavity", SubpartType::SP2, {144, -66, 1310}},
        {"Mandible", "Head of mandible", SubpartType::SP2, {0, -96, 1501}},
    };
    for (const auto& [boneName, name, layer, expected] : cases) {
        const Structure& bone = body.Get(boneName);
        const auto subpart = std::ranges::find(bone.subparts, name, &PaintedSubpart::name);
        ASSERT_NE(subpart, bone.subparts.end()) << name;
        EXPECT_EQ(subpart->layer, layer);
        // Starts inside out, with the minimum above the maximum, so that the first point
        // encapsulated sets both.
        Bounds bounds{Vec3(9), Vec3(-9)};
        // A subpart holds indices into its bone's triangle list, not triangles of its own.
        for (const auto triangle : subpart->triangles)
            bounds.Encapsulate(bone.mesh.Center(bone.mesh.triangles[triangle]));
        EXPECT_LT(glm::distance(bounds.Center(), Displaced(expected)), 0.012f) << boneName << ", " << name;
    }
}

TEST(Skeleton, JointsMoveTheRightWayAndStayTogether) {
    BodyModel body = CoarseSkeleton(Displacement, [](const TableEntry& entry) {
        // The bones left out here stay in the body as structures without a mesh.
        const bool isBystander = entry.name.ends_with(" rib") || entry.name.ends_with("thoracic vertebra") ||
                                 (entry.Attribute("parent") == "Skull" && entry.name != "Mandible");
        return entry.Attribute("system") == "Skeletal" && !isBystander;
    });
    AddAnimations(body);

    using namespace Engine::Direction;
    // A point at the joint has to stay in place while the tip, fixed to the same bone, moves along
    // the heading. Both points are in table millimetres, and a joint left at zero is not checked.
    struct Case {
        const char *id, *bone;
        Vec3 joint, tip, heading;
    };
    const Case cases[] = {
        {"forearmsupination", "Left radius", {230, -71, 1030}, {276, -116, 809}, Left},
        {"elbowflexion", "Left ulna", {210, -68, 1043}, {238, -115, 819}, Up},
        {"shoulderabduction", "Left clavicle", {17, -137, 1326}, {140, -67, 1349}, Up},
        {"shoulderflexion", "Left humerus", {163, -75, 1314}, {210, -68, 1043}, Forward},
        {"shoulderrotation", "Left humerus", {163, -75, 1314}, {166, -99, 1313}, Left},
        {"wristflexion", "Left lunate", {245, -119, 802}, {266, -137, 723}, Forward},
        {"fingerflexion", "Proximal phalanx of left middle finger", {266, -135, 728}, {271, -160, 686}, Forward + Up},
        {"hipflexion", "Left femur", {88, -82, 812}, {73, -80, 390}, Forward},
        {"hipabduction", "Left tibia", {88, -82, 812}, {72, -74, 16}, Left},
        {"kneeflexion", "Left tibia", {73, -74, 391}, {72, -74, 16}, Back + Up},
        {"ankleflexion", "Left calcaneus", {72, -76, -13}, {62, -40, -48}, Up},
        {"jawopening", "Mandible", {}, {0, -168, 1428}, Down},
        {"headrotation", "Atlas", {0, -77, 1472}, {0, -120, 1472}, Left},
        {"spineflexion", "Atlas", {}, {0, -70, 1472}, Forward},
    };
    // With equal counts and a different id in each case, an animation added without a case fails
    // here.
    ASSERT_EQ(body.Animations().size(), std::size(cases));
    for (const Case& each : cases) {
        const auto animation = std::ranges::find(body.Animations(), each.id, &Animation::id);
        ASSERT_NE(animation, body.Animations().end()) << each.id;
        // Compares two posed positions rather than posed with unposed, since the first key need
        // not be the rest pose.
        const auto travel = [&](Vec3 point) {
            return Posed(*animation, each.bone, Displaced(point), true) -
                   Posed(*animation, each.bone, Displaced(point), false);
        };
        // The bound is wide because the tip follows an arc: after a turn of 80 degrees its
        // straight path lies 40 degrees off the direction in which it set out.
        EXPECT_LT(Engine::Angle(travel(each.tip), each.heading), 50) << each.id;
        // For hip abduction the point at the hip is tied to the tibia, so it stays put only if
        // thigh and shin turn as one.
        if (each.joint != Vec3()) EXPECT_LT(glm::length(travel(each.joint)), 0.008f) << each.id;
        for (const Text& text : {animation->displayName, animation->description})
            EXPECT_THAT((std::array{text.eng, text.sk, text.cz, text.de, text.es}), testing::Each(testing::Ne("")));
    }
}

// Both calls have to pass over missing bones without throwing.
TEST(Skeleton, ABodyWithoutTheBonesGetsNoAnimations) {
    BodyModel body;
    PaintSubparts(body);
    AddAnimations(body);
    EXPECT_TRUE(body.Animations().empty());
}

} // namespace
} // namespace Content
