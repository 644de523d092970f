#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "content/model/mesh.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Content {

using Database::ItemType;
using Database::LocationType;
using Database::SubpartType;
using Database::SystemType;

/// A text in the five languages. A blank falls back to English.
struct Text {
    std::string eng, sk, cz, de, es;
};

enum class Sex { Both, Male, Female };

/// A named region of a bone's surface. Regions of one layer do not overlap; where they do, the later one wins.
struct PaintedSubpart {
    SubpartType layer = SubpartType::SP0;
    std::string name;
    std::string latinName;
    std::vector<std::uint32_t> triangles; ///< Indices into the structure's `mesh.triangles`.
};

/// One named thing in the body or in a microanatomy model. It becomes one row for each of its systems.
struct Structure {
    /// In English, unique, and the atlas data's own where it has one ("Left femur"). Ids are made from it.
    std::string name;
    /// The name that its words are looked up by, if not its own: the female form of a structure is named as his is.
    std::string namedAs;
    std::vector<SystemType> systems;
    /// `None` for microanatomy. A child with a mesh takes its parent's systems, location and level, unless that
    /// parent is a `Composite`.
    LocationType location = LocationType::Torso;
    ItemType type = ItemType::Leaf;
    std::string parent; ///< Another structure's name, or empty.
    int level = 1;      ///< 1 is outermost.
    Sex sex = Sex::Both;
    bool highSchool = true; ///< Also in the smaller selection for schools.
    float transparency = 0;
    Color color = Engine::Colors::White; ///< The plain textbook colour; variation and occlusion are added later.
    bool schematic = false;              ///< A generated shape that fills a gap in the atlas data.
    /// Empty for `Composite`, and for `DetailPart` and `SubpartParent`, which get the union of their children.
    Mesh mesh;
    std::vector<PaintedSubpart> subparts;

    /// From the atlas's trees, in lower case and nearest first, for a structure that has no written description:
    /// what it is ("long bone", "bone organ") and what it is part of ("left thigh"). Empty for generated structures.
    std::vector<std::string> isA, partOf;

    // Filled in when the body is named.
    std::string latinName;
    Text displayName; ///< A blank English name stands for `name`.
    Text description;
    /// Other names that textbooks use, which the search finds too, separated by `|`.
    Text synonyms;
};

/// A rigid piece of an animation, which turns about its pivot and carries its child joints along.
struct AnimationJoint {
    struct Key {
        float time = 0; ///< Seconds.
        Quat rotation;  ///< About the pivot, from the rest pose, along the rest pose's axes.
        Vec3 offset;
    };

    std::string name;
    int parent = -1;                     ///< An earlier joint of the same animation, or -1.
    Vec3 pivot;                          ///< At rest, in the pack's frame.
    std::vector<std::string> structures; ///< The names of the structures that move with it.
    std::vector<Key> keys;               ///< In order of time, interpolated linearly; none for a piece that is still.
};

/// A movement from one end of its range to the other; the application plays it back and forth.
struct Animation {
    std::string id; ///< In [a-z0-9], as "forearmsupination".
    Text displayName;
    Text description;
    std::vector<AnimationJoint> joints;
    /// From the moving parts towards the viewer of the icon, which is drawn from the model.
    Vec3 iconView = Engine::Direction::Forward;
};

/// "Left femur" gives "leftfemur".
std::string StringIdOf(std::string_view name);
/// "Left femur" and "Right femur" both give "femur".
std::string SidelessIdOf(std::string_view name);

/// Everything that goes into one pack: the male and female bodies, the microanatomy models and the animations.
/// Generators and the atlas reader fill it; the pack writer turns it into files. References into it stay valid.
class BodyModel {
public:
    /// Throws `std::invalid_argument` if another structure has the same string id. Not safe on several threads.
    Structure& Add(Structure structure);

    /// By name, ignoring case and punctuation.
    Structure* Find(std::string_view name);
    const Structure* Find(std::string_view name) const;
    /// Throws `std::out_of_range` if there is none.
    const Structure& Get(std::string_view name) const;
    std::vector<const Structure*> ChildrenOf(const Structure& parent) const;

    /// In the order in which they were added. Change anything but a name.
    std::deque<Structure>& Structures() { return _structures; }
    const std::deque<Structure>& Structures() const { return _structures; }
    std::vector<Animation>& Animations() { return _animations; }
    const std::vector<Animation>& Animations() const { return _animations; }

private:
    std::deque<Structure> _structures;
    std::unordered_map<std::string, std::size_t> _indexByStringId;
    std::vector<Animation> _animations;
};

} // namespace Content
