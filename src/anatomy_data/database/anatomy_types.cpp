/*
 * Converts the database's enumerations to their names and back, from one table of names for each.
 * `ToString` and `Parse` both pick the table through an overload of `MembersOf`, and share the
 * rule that a value is its position in the table plus `first`. The names are also building blocks
 * of group and spawnable ids, so changing one changes those ids.
 */
#include "anatomy_data/database/anatomy_types.h"

#include <algorithm>
#include <vector>

namespace Database {
namespace {

/// The names of an enumeration whose members are numbered without gaps from `first`.
struct Members {
    // The value of the first name: 0, or -1 where the enumeration starts with a `None` of -1.
    int first;
    std::vector<std::string_view> names;
};

// Functions, so that static initialisers elsewhere may ask for names.
const Members& MembersOf(SystemType) {
    // The argument only selects the overload; its value is ignored. The order of the names must
    // follow the enumeration, because the position alone links a name to its value.
    static const Members members{0, {"None",        "Skeletal",       "Muscular",
                                     "Nervous",     "Arteries",       "Veins",
                                     "Respiratory", "Digestive",      "Reproductive",
                                     "Lymphatic",   "Integumentary",  "Endocrine",
                                     "Brain",       "Tissues",        "Eye",
                                     "Ear",         "SkinDetail",     "Tooth",
                                     "Sensoric",    "BloodVessels",   "BoneCrossSection",
                                     "LymphNode",   "PherinealNerve", "SkeletalMuscle"}};
    return members;
}

const Members& MembersOf(ItemType) {
    static const Members members{0, {"Composite", "DetailPart", "Leaf", "Fake", "SubPart", "Hole", "SubpartParent"}};
    return members;
}

const Members& MembersOf(LocationType) {
    // `None` comes last here and has the value 7, unlike in the other tables that have one.
    static const Members members{0, {"HandLeft", "HandRight", "LegLeft", "LegRight", "Head", "Torso", "Heart", "None"}};
    return members;
}

const Members& MembersOf(SubpartType) {
    static const Members members{-1, {"None", "SP0", "SP1", "SP2"}};
    return members;
}

const Members& MembersOf(DatabaseVariant) {
    static const Members members{-1,
                                 {"None", "UniversityMale", "UniversityFemale", "UniversityMicro", "HighSchoolMale",
                                  "HighSchoolFemale", "HighSchoolMicro"}};
    return members;
}

const Members& MembersOf(DatabaseType) {
    static const Members members{-1, {"None", "Male", "Female", "Microanatomy"}};
    return members;
}

const Members& MembersOf(EducationLevel) {
    static const Members members{0, {"University", "HighSchool"}};
    return members;
}

template <class Enum>
std::string NameOf(Enum value) {
    const auto& [first, names] = MembersOf(Enum{});
    // For `SP0`, which is 0, the index is 0 - (-1) = 1. The subtraction is done in 64 bits so that
    // it cannot overflow an `int`.
    const std::int64_t index = std::int64_t(value) - first;
    // A value outside the table is written as its number and does not throw, so error messages can
    // print bad values: variant 7 has index 8 among seven names and gives "7".
    return index >= 0 && index < std::ssize(names) ? std::string(names[index]) : std::to_string(int(value));
}

} // namespace

std::string ToString(SystemType value) {
    return NameOf(value);
}
std::string ToString(ItemType value) {
    return NameOf(value);
}
std::string ToString(LocationType value) {
    return NameOf(value);
}
std::string ToString(SubpartType value) {
    return NameOf(value);
}
std::string ToString(DatabaseVariant value) {
    return NameOf(value);
}
std::string ToString(DatabaseType value) {
    return NameOf(value);
}
std::string ToString(EducationLevel value) {
    return NameOf(value);
}

template <class Enum>
std::optional<Enum> Parse(std::string_view name) {
    const auto& [first, names] = MembersOf(Enum{});
    // The match is exact, including case. Numbers written by `ToString` are not accepted; a caller
    // that may meet them has to parse them itself.
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    // The inverse of `NameOf`: "SP1" is at position 2, and -1 + 2 is 1.
    return Enum(first + (found - names.begin()));
}

// The template's body is visible only in this source file, so each enumeration that others parse
// needs an instantiation here, or their calls will not link.
template std::optional<SystemType> Parse(std::string_view);
template std::optional<ItemType> Parse(std::string_view);
template std::optional<LocationType> Parse(std::string_view);
template std::optional<SubpartType> Parse(std::string_view);
template std::optional<DatabaseVariant> Parse(std::string_view);
template std::optional<DatabaseType> Parse(std::string_view);
template std::optional<EducationLevel> Parse(std::string_view);

} // namespace Database
