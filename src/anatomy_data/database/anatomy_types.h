#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

/// The vocabulary of the anatomy database. The numbers travel in saves and room messages and the member names appear
/// inside text ids, so neither may change, odd spellings included.
namespace Database {

enum class SystemType : std::int32_t {
    None = 0,
    Skeletal = 1,
    Muscular = 2,
    Nervous = 3,
    Arteries = 4,
    Veins = 5,
    Respiratory = 6,
    Digestive = 7,
    Reproductive = 8,
    Lymphatic = 9,
    Integumentary = 10,
    Endocrine = 11,
    Brain = 12,
    Tissues = 13,
    Eye = 14,
    Ear = 15,
    SkinDetail = 16,
    Tooth = 17,
    Sensoric = 18,
    BloodVessels = 19,
    BoneCrossSection = 20,
    LymphNode = 21,
    PherinealNerve = 22,
    SkeletalMuscle = 23,
};

enum class ItemType : std::int32_t {
    Composite = 0,     ///< A heading in the tree, with no mesh.
    DetailPart = 1,    ///< The union of its children; it can be disassembled.
    Leaf = 2,          ///< One structure; the only type that search and quizzes offer.
    Fake = 3,          ///< Scenery with a mesh and no children.
    SubPart = 4,       ///< A piece of its parent's surface.
    Hole = 5,          ///< A plug in an opening.
    SubpartParent = 6, ///< The union of its `SubPart` and `Hole` children.
};

/// The hands stand for the whole upper limbs, and the legs for the whole lower limbs.
enum class LocationType : std::int32_t { HandLeft, HandRight, LegLeft, LegRight, Head, Torso, Heart, None };

/// Which colour channel of a bone's marking is read: red, green or blue.
enum class SubpartType : std::int32_t { None = -1, SP0, SP1, SP2 };

enum class DatabaseVariant : std::int32_t {
    None = -1,
    UniversityMale,
    UniversityFemale,
    UniversityMicro,
    HighSchoolMale,
    HighSchoolFemale,
    HighSchoolMicro,
};

enum class DatabaseType : std::int32_t { None = -1, Male, Female, Microanatomy };

enum class EducationLevel : std::int32_t { University, HighSchool };

/// The member's name; a value outside the enumeration gives its number.
std::string ToString(SystemType value);
std::string ToString(ItemType value);
std::string ToString(LocationType value);
std::string ToString(SubpartType value);
std::string ToString(DatabaseVariant value);
std::string ToString(DatabaseType value);
std::string ToString(EducationLevel value);

/// The member of one of the enumerations above with exactly this name.
template <class Enum>
std::optional<Enum> Parse(std::string_view name);

/// The same, for a name that must be a member: any other throws `std::invalid_argument`.
template <class Enum>
Enum ParseMember(std::string_view name) {
    if (const auto value = Parse<Enum>(name)) return *value;
    throw std::invalid_argument('"' + std::string(name) + "\" is not a known name");
}

} // namespace Database
