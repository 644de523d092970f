#pragma once

#include "engine/core/math.h"
#include "engine/net/wire.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What a member's avatar looks like: six choices of part and four colours. It is stored as JSON in the preference
// "Avatar", and travels in rooms as its fields; the numbers of the parts are on the wire and in stored files, so they
// must never change.
namespace Avatars {

// 0 is None in each. A part whose name says "Female" is a woman's; nothing else tells the figure's sex.
enum class HeadShape : std::int32_t {
    None = 0,
    Head_Female_1 = 1,
    Head_Female_2 = 2,
    Head_Female_3 = 3,
    Head_Male_1 = 4,
    Head_Male_2 = 5,
    Head_Male_3 = 6,
};
enum class Hairstyle : std::int32_t {
    None = 0,
    Hair_Female_1 = 1,
    Hair_Female_2 = 2,
    Hair_Female_3 = 3,
    Hair_Male_1 = 4,
    Hair_Male_2 = 5,
    Hair_Male_3 = 6,
};
/// The fourth and fifth female bodies came after the first three male ones, hence their numbers.
enum class BodyShape : std::int32_t {
    None = 0,
    Body_Female_1 = 1,
    Body_Female_2 = 2,
    Body_Female_3 = 3,
    Body_Female_4 = 7,
    Body_Female_5 = 8,
    Body_Male_1 = 4,
    Body_Male_2 = 5,
    Body_Male_3 = 6,
    Body_Male_4 = 9,
};
enum class Outfit : std::int32_t { None = 0, Nipples = 1 };
enum class Neckwear : std::int32_t { None = 0, Necklace = 1, Tie = 2, Bowtie = 3 };
enum class Eyewear : std::int32_t { None = 0, Hmd = 1 };

template <class Part>
struct Member {
    Part value;
    std::string_view name;
};

/// Every member of a part's enumeration, in the order of its declaration.
std::span<const Member<HeadShape>> Members(HeadShape);
std::span<const Member<Hairstyle>> Members(Hairstyle);
std::span<const Member<BodyShape>> Members(BodyShape);
std::span<const Member<Outfit>> Members(Outfit);
std::span<const Member<Neckwear>> Members(Neckwear);
std::span<const Member<Eyewear>> Members(Eyewear);

template <class Part>
std::span<const Member<Part>> MembersOf() {
    return Members(Part{});
}
/// Empty for a number that names no member.
template <class Part>
std::string_view NameOf(Part part) {
    for (const auto& member : MembersOf<Part>())
        if (member.value == part) return member.name;
    return {};
}
template <class Part>
bool IsKnown(Part part) {
    return !NameOf(part).empty();
}
template <class Part>
bool IsFemale(Part part) {
    return NameOf(part).find("Female") != std::string_view::npos;
}

struct Avatar {
    ::Avatars::HeadShape HeadShape = ::Avatars::HeadShape::None;
    ::Avatars::BodyShape BodyShape = ::Avatars::BodyShape::None;
    ::Avatars::Hairstyle Hairstyle = ::Avatars::Hairstyle::None;
    ::Avatars::Outfit Outfit = ::Avatars::Outfit::None;
    ::Avatars::Neckwear Neckwear = ::Avatars::Neckwear::None;
    ::Avatars::Eyewear Eyewear = ::Avatars::Eyewear::None;
    // A record that nothing has set is all zero, its colours too.
    Engine::Color SkinColor{0, 0, 0, 0};
    Engine::Color HairColor{0, 0, 0, 0};
    Engine::Color PrimaryColor{0, 0, 0, 0};
    Engine::Color SecondaryColor{0, 0, 0, 0};

    bool operator==(const Avatar&) const = default;
    friend auto WireFields(Avatar& a) {
        return std::tie(a.HeadShape, a.BodyShape, a.Hairstyle, a.Outfit, a.Neckwear, a.Eyewear, a.SkinColor,
                        a.HairColor, a.PrimaryColor, a.SecondaryColor);
    }
};

/// Why a record from a peer cannot be shown: a part that names no member, or a colour that is no number or lies
/// outside 0 to 1. Empty if it is sound.
std::string FindFault(const Avatar& avatar);

/// The two figures that a new user starts with, and the preferences that hold the user's avatar and name.
struct AvatarExtensions {
    static const Avatar DefaultFemaleAvatar;
    static const Avatar DefaultMaleAvatar;

    /// As compact JSON under "Avatar", and the preferences are written to disk at once.
    static void SaveAvatarToPreferencesAsJSON(const Avatar& avatar);
    /// None if nothing is stored, or if what is stored cannot be read, which is logged and left as it is.
    static std::optional<Avatar> GetAvatarFromPreferences();
    /// It reaches the disk with the next write of the preferences.
    static void SavePlayerNameToPreferences(const std::string& newPlayerName);
    /// Empty if no name was ever stored.
    static std::string GetPlayerNameFromPreferences();

    static std::string ToJson(const Avatar& avatar);
    /// Members are matched by name: one that is absent leaves its field at zero, one of another name is ignored. Throws
    /// `std::invalid_argument` for text that is not such an object.
    static Avatar FromJson(std::string_view text);
};

} // namespace Avatars
