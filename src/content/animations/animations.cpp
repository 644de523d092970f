/*
 * Reads the table of animations and adds them to a body model. An unindented line opens an
 * AnimationReader, and the indented lines after it go to that reader, which gathers texts, joints
 * and bones. A landmark that cannot be located does not stop the reading; its bone is remembered,
 * and AddTo leaves that animation out. The order of lines matters, since joints, axes and the
 * ownership of bones build on earlier lines.
 */
#include "content/animations/animations.h"

#include "content/animations/landmark.h"
#include "content/model/body_model.h"
#include "content/model/frame.h"
#include "content/shapes/table_line.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

#include <fnmatch.h>

#include <numbers>

namespace Content {
namespace {

constexpr float Seconds = 2.5f;
constexpr int KeyIntervals = 24;

Vec3 ToPack(Vec3 millimetres) {
    // The 3x3 part drops any translation, so this suits directions and offsets but not points.
    return glm::mat3(AtlasToPack()) * millimetres;
}

Text ReadText(TableLine& line) {
    const auto language = [&](std::string_view key) { return line.Option(key).value_or(""); };
    return {language("eng"), language("sk"), language("cz"), language("de"), language("es")};
}

/// Eased at both ends, where the application turns the movement round.
std::vector<AnimationJoint::Key> Keys(Vec3 axis, float from, float to, Vec3 slide) {
    std::vector<AnimationJoint::Key> keys;
    // Both ends get a key, which makes 25. In a turn from 0 to 90 degrees, i = 6 is eased to
    // 0.146, about 13 degrees at 0.625 s, and i = 12 is 45 degrees at 1.25 s.
    for (int i = 0; i <= KeyIntervals; ++i) {
        const float time = float(i) / KeyIntervals, eased = (1 - std::cos(time * std::numbers::pi_v<float>)) / 2;
        // The tables' frame is right-handed, so in the pack's the same turn has the opposite sign.
        keys.push_back(
            {time * Seconds, glm::angleAxis(-glm::radians(std::lerp(from, to, eased)), axis), slide * eased});
    }
    return keys;
}

/// Builds one animation from its lines.
class AnimationReader {
public:
    AnimationReader(const BodyModel& body, TableLine& header) : _body(body) {
        _animation.id = header.Word("the id");
        _animation.iconView = Engine::Normalized(ToPack(header.VectorOption("view").value_or(Vec3(0, -1, 0))));
        // Joint 0 takes the bones of the still lines. It exists from the start, so front() is
        // valid and the other names begin at joint1.
        _animation.joints.push_back({.name = "still"});
    }

    void Read(TableLine& line) {
        const std::string keyword = line.Word("a keyword");
        if (keyword == "name") {
            _animation.displayName = ReadText(line);
        } else if (keyword == "description") {
            _animation.description = ReadText(line);
        } else if (keyword == "still") {
            TakeBones(line, _animation.joints.front());
        } else if (keyword == "through") {
            _through = Locate(line);
        } else if (keyword == "joint" || keyword == "then") {
            // The lines joint, then, then give the parents -1, 1 and 2: a then hangs on the joint
            // made last.
            ReadJoint(line, keyword == "then" ? int(_animation.joints.size()) - 1 : -1);
        } else {
            line.Fail(fmt::format("unknown keyword '{}'", keyword));
        }
    }

    void AddTo(std::vector<Animation>& animations) && {
        if (_missingBone.empty())
            animations.push_back(std::move(_animation));
        else
            Engine::Log::Warning("The animation {} is left out: it needs {}", _animation.id, _missingBone);
    }

private:
    Vec3 Locate(TableLine& line) {
        const auto name = line.Option("on");
        if (!name) line.Fail("on=BONE is missing");
        const Landmark landmark{RegionRule::Read(line), line.Flag("ball")};
        const Structure* bone = _body.Find(*name);
        const auto point = bone && !bone->mesh.Empty() ? landmark.Locate(bone->mesh) : std::nullopt;
        // The origin stands in for the missing point, so that the rest of the animation can still
        // be read.
        if (!point) _missingBone = *name;
        return point.value_or(Vec3());
    }

    void ReadJoint(TableLine& line, int parent) {
        AnimationJoint joint{
            .name = fmt::format("joint{}", _animation.joints.size()), .parent = parent, .pivot = Locate(line)};
        // The axis runs from the through point to the pivot, so swapping the two would reverse the
        // turn. Only its direction counts, as Keys gets it normalized.
        const Vec3 axis =
            _through ? joint.pivot - *_through : ToPack(line.VectorOption("axis").value_or(Vec3(1, 0, 0))) * 1000.f;
        _through.reset();
        // Without angles the joint only slides; with a single number, front and back are the same
        // and it holds that angle throughout.
        const std::vector<float> angles = line.Numbers(line.Option("angles").value_or("0"));
        joint.keys = Keys(Engine::Normalized(axis), angles.front(), angles.back(),
                          ToPack(line.VectorOption("slide").value_or(Vec3())));
        // The joint joins the list before it takes bones. Take adds no joints, so the reference
        // stays valid.
        TakeBones(line, _animation.joints.emplace_back(std::move(joint)));
    }

    void TakeBones(TableLine& line, AnimationJoint& joint) {
        while (line.HasWord()) {
            const std::string pattern = line.Word("a bone");
            for (const Structure& structure : _body.Structures())
                if (fnmatch(pattern.c_str(), structure.name.c_str(), FNM_CASEFOLD) == 0) Take(structure, joint);
        }
    }

    void Take(const Structure& structure, AnimationJoint& joint) {
        // An empty mesh marks a group, whose children are taken in its place, at any depth.
        if (structure.mesh.Empty()) {
            for (const Structure* child : _body.ChildrenOf(structure)) Take(*child, joint);
        } else if (std::ranges::count(structure.systems, SystemType::Skeletal)) {
            // Removing the bone from every joint first gives it one owner and no duplicates. A
            // wide pattern such as * can thus come first, and a later joint picks its bones out of
            // it.
            for (AnimationJoint& other : _animation.joints) std::erase(other.structures, structure.name);
            joint.structures.push_back(structure.name);
        }
    }

    const BodyModel& _body;
    Animation _animation;
    std::optional<Vec3> _through; ///< A second point on the next joint's axis.
    std::string _missingBone;
};

} // namespace

void AddAnimations(BodyModel& body) {
    const Engine::Path file = Engine::Folders::Assets() / "body/skeleton/animations.rules";
    // Nothing reaches the body until the whole file is read, so an exception on the way leaves its
    // list as it was.
    std::vector<AnimationReader> readers;
    for (const SourceLine& source : SplitLines(Engine::ReadText(file), file.filename().string())) {
        TableLine line(source.text, source.where);
        if (!source.indented)
            readers.emplace_back(body, line);
        else if (!readers.empty())
            readers.back().Read(line);
        line.Finish();
    }
    for (AnimationReader& reader : readers) std::move(reader).AddTo(body.Animations());
}

} // namespace Content
