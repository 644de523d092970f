/*
 * Divides the surfaces of bones into named subparts by the rules in a file. ReadRules gathers the
 * rules for each bone, and PaintSubparts hands each bone to PaintBone, which runs a Painter over
 * it rule by rule. The Painter splits triangles along the border of a region, so the mesh itself
 * grows, and its labels are turned into lists of triangles only after the last rule.
 */
#include "content/skeleton/subparts.h"

#include "content/model/body_model.h"
#include "content/shapes/body_table.h"
#include "content/skeleton/bone_region.h"
#include "engine/core/workers.h"

namespace Content {
namespace {

struct SubpartRule {
    SubpartType layer;
    std::string name;
    RegionRule region;
};

using RulesByBone = std::map<std::string, std::vector<SubpartRule>>;

// An unindented line names bones, and the indented lines below it give rules for all of them,
// until the next unindented one.
RulesByBone ReadRules(const Engine::Path& file) {
    RulesByBone rules;
    std::set<std::string> bones;
    for (const SourceLine& source : SplitLines(Engine::ReadText(file), file.filename().string())) {
        TableLine line(source.text, source.where);
        if (source.indented) {
            const auto layer = Database::Parse<SubpartType>(line.Word("the layer"));
            // The layer later serves as an index into the three labels of a triangle, so None must
            // not pass.
            if (!layer || layer == SubpartType::None) line.Fail("the layer must be SP0, SP1 or SP2");
            // The braces evaluate from left to right, so the name is taken before Read looks for
            // flags and options.
            const SubpartRule rule{*layer, line.Word("the name"), RegionRule::Read(line)};
            for (const std::string& bone : bones) rules[bone].push_back(rule);
        } else {
            bones.clear();
            while (line.HasWord()) {
                const std::string bone = line.Word("a bone");
                // Adds the bone of the other side as well; the set keeps a bone from getting a
                // rule twice if both sides are named.
                bones.insert({bone, SwapSides(bone)});
            }
        }
        line.Finish();
    }
    return rules;
}

/// Paints one bone's mesh, region after region; within a layer the later covers the earlier.
class Painter {
public:
    static constexpr int Unpainted = -1;
    using Labels = std::array<int, 3>; ///< One for each layer.

    explicit Painter(Mesh& mesh)
        : _mesh(mesh), _normals(mesh.Normals()), _labels(mesh.triangles.size(), {Unpainted, Unpainted, Unpainted}) {}

    void Paint(const BoneRegion& region, SubpartType layer, int label) {
        std::vector<bool> inside(_mesh.positions.size());
        for (std::size_t i = 0; i < inside.size(); ++i) inside[i] = region.Contains(_mesh.positions[i], _normals[i]);
        // Another region crosses the same edge elsewhere, so crossings are shared only within one
        // call.
        _crossings.clear();

        // The count is fixed at the start: the pieces appended below are already labelled, and
        // their new vertices have no entry in `inside`.
        for (std::size_t i = 0, count = _mesh.triangles.size(); i < count; ++i) {
            auto [a, b, c] = _mesh.triangles[i];
            if (inside[a] == inside[b] && inside[a] == inside[c]) {
                if (inside[a]) _labels[i][int(layer)] = label;
                continue;
            }
            // The border parts corner a from the other two.
            while (inside[b] != inside[c]) std::tie(a, b, c) = std::tuple(b, c, a);
            // The inner corner goes first whichever way the triangle runs, so both neighbours of
            // an edge ask for the same crossing.
            const std::uint32_t ab = inside[a] ? Crossing(region, a, b) : Crossing(region, b, a);
            const std::uint32_t ac = inside[a] ? Crossing(region, a, c) : Crossing(region, c, a);
            // Copied before the new label is set, so both parts keep their labels in the other
            // layers and differ only in this one.
            Labels rest = _labels[i];
            (inside[a] ? _labels[i] : rest)[int(layer)] = label;
            // The piece at corner a replaces the triangle and two more are appended, matched by
            // two labels, so that both lists keep the same length and order.
            _mesh.triangles[i] = {a, ab, ac};
            _mesh.triangles.push_back({ab, b, c});
            _mesh.triangles.push_back({ab, c, ac});
            _labels.insert(_labels.end(), 2, rest);
        }
    }

    const std::vector<Labels>& TriangleLabels() const { return _labels; }

private:
    /// The vertex where the border crosses an edge, shared by the triangles on both sides of it.
    std::uint32_t Crossing(const BoneRegion& region, std::uint32_t inner, std::uint32_t outer) {
        const auto [found, isNew] = _crossings.try_emplace({inner, outer}, std::uint32_t(_mesh.positions.size()));
        if (!isNew) return found->second;
        float t = 0.5f;
        const auto between = [&](const auto& values) { return Engine::Lerp(values[inner], values[outer], t); };
        // Halves the interval in four steps, from 0.25 to 0.03125. A border at 0.3 gives 0.5,
        // 0.25, 0.375, 0.3125 and finally 0.28125; the result never falls on a corner.
        for (float step = 0.25f; step > 0.02f; step /= 2)
            t += region.Contains(between(_mesh.positions), between(_normals)) ? step : -step;
        // Positions, normals and any colours must grow together, as one index serves them all.
        _mesh.positions.push_back(between(_mesh.positions));
        _normals.push_back(between(_normals));
        if (!_mesh.colors.empty()) _mesh.colors.push_back(between(_mesh.colors));
        return found->second;
    }

    Mesh& _mesh;
    std::vector<Vec3> _normals;
    std::vector<Labels> _labels;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> _crossings;
};

void PaintBone(Structure& bone, const std::vector<SubpartRule>& rules) {
    std::vector<PaintedSubpart> subparts;
    Painter painter(bone.mesh);
    for (const SubpartRule& rule : rules) {
        // The label is the index of the subpart added next, so none may be removed until the
        // triangles are collected.
        painter.Paint(BoneRegion(rule.region, bone.mesh), rule.layer, int(subparts.size()));
        subparts.push_back({.layer = rule.layer, .name = rule.name});
    }
    // A triangle can belong to three subparts, one in each layer. Those wholly covered by later
    // rules end up empty and are removed.
    for (std::uint32_t triangle = 0; triangle < bone.mesh.triangles.size(); ++triangle)
        for (const int label : painter.TriangleLabels()[triangle])
            if (label != Painter::Unpainted) subparts[label].triangles.push_back(triangle);
    std::erase_if(subparts, [](const PaintedSubpart& subpart) { return subpart.triangles.empty(); });
    bone.subparts = std::move(subparts);
}

} // namespace

void PaintSubparts(BodyModel& body) {
    const RulesByBone rules = ReadRules(Engine::Folders::Assets() / "body/skeleton/subparts.rules");
    // Each bone has one key in the map, so the parallel calls work on different bones; those the
    // body lacks are passed over.
    Engine::ParallelFor(rules.size(), [&](std::size_t i) {
        const auto& [name, boneRules] = *std::next(rules.begin(), std::ptrdiff_t(i));
        if (Structure* bone = body.Find(name); bone && !bone->mesh.Empty()) PaintBone(*bone, boneRules);
    });
}

} // namespace Content
