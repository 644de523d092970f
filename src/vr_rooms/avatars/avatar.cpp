/*
 * Turns avatars into JSON and back, keeps one in the preferences beside the player's name, and
 * checks an avatar against the known parts and the range of a colour. Reading and checking are
 * separate steps: `FromJson` refuses text of the wrong form, while `FindFault` names a value that
 * has the right form but no meaning. The tables at the top give each part its name, and the
 * `Members` overloads hand them out by type.
 */
#include "vr_rooms/avatars/avatar.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/settings/preference_keys.h"

#include <cmath>

using namespace Engine;

namespace Avatars {
namespace {

// In the order of the fields, with single-precision numbers: the colours read back as they were.
using Json =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

constexpr const char* AvatarKey = "Avatar";
constexpr const char* PlayerNameKey = OsmiraSettings::PreferenceKeys::PlayerName;

// The JSON holds the numbers of these parts and not the names, so a row may be renamed without
// touching stored avatars, whereas a changed enum value would alter them.
constexpr Member<HeadShape> HeadShapes[] = {
    {HeadShape::None, "None"},
    {HeadShape::Head_Female_1, "Head_Female_1"},
    {HeadShape::Head_Female_2, "Head_Female_2"},
    {HeadShape::Head_Female_3, "Head_Female_3"},
    {HeadShape::Head_Male_1, "Head_Male_1"},
    {HeadShape::Head_Male_2, "Head_Male_2"},
    {HeadShape::Head_Male_3, "Head_Male_3"},
};
constexpr Member<Hairstyle> Hairstyles[] = {
    {Hairstyle::None, "None"},
    {Hairstyle::Hair_Female_1, "Hair_Female_1"},
    {Hairstyle::Hair_Female_2, "Hair_Female_2"},
    {Hairstyle::Hair_Female_3, "Hair_Female_3"},
    {Hairstyle::Hair_Male_1, "Hair_Male_1"},
    {Hairstyle::Hair_Male_2, "Hair_Male_2"},
    {Hairstyle::Hair_Male_3, "Hair_Male_3"},
};
constexpr Member<BodyShape> BodyShapes[] = {
    {BodyShape::None, "None"},
    {BodyShape::Body_Female_1, "Body_Female_1"},
    {BodyShape::Body_Female_2, "Body_Female_2"},
    {BodyShape::Body_Female_3, "Body_Female_3"},
    {BodyShape::Body_Female_4, "Body_Female_4"},
    {BodyShape::Body_Female_5, "Body_Female_5"},
    {BodyShape::Body_Male_1, "Body_Male_1"},
    {BodyShape::Body_Male_2, "Body_Male_2"},
    {BodyShape::Body_Male_3, "Body_Male_3"},
    {BodyShape::Body_Male_4, "Body_Male_4"},
};
constexpr Member<Outfit> Outfits[] = {{Outfit::None, "None"}, {Outfit::Nipples, "Nipples"}};
constexpr Member<Neckwear> Neckwears[] = {
    {Neckwear::None, "None"},
    {Neckwear::Necklace, "Necklace"},
    {Neckwear::Tie, "Tie"},
    {Neckwear::Bowtie, "Bowtie"},
};
constexpr Member<Eyewear> Eyewears[] = {{Eyewear::None, "None"}, {Eyewear::Hmd, "Hmd"}};

// The colours of both defaults, as the first users chose them.
constexpr Color DefaultSkin{1, 0.81568635f, 0.62745106f, 1};
constexpr Color DefaultHair{0.4431373f, 0.25490198f, 0.04705883f, 1};
constexpr Color DefaultPrimary{0.34117648f, 0.34117648f, 0.34117648f, 1};
constexpr Color DefaultSecondary{1, 1, 1, 1};

// Each inner list starts with a string, from which the library builds an object instead of an
// array.
Json ColorToJson(Color color) {
    return {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
}

// Reads a part by its number; an absent field leaves `part` as the caller set it. A number that
// fits is accepted even if no part has it, and it is left to `FindFault` to report.
template <class Part>
void ReadPart(const Json& object, const char* name, Part& part) {
    if (const auto found = object.find(name); found != object.end()) {
        // The library counts unsigned numbers as integers too, so they are tested first: read as
        // signed, 18446744073709551615 would come out as -1 and pass. 3000000000 is refused as
        // above 2147483647, and 1.0 because it is held as a floating-point number.
        const bool fits =
            found->is_number_unsigned()
                ? found->template get<std::uint64_t>() <= INT32_MAX
                : found->is_number_integer() && std::in_range<std::int32_t>(found->template get<std::int64_t>());
        if (!fits) throw std::invalid_argument(fmt::format("{} is not a 32-bit whole number", name));
        part = Part(found->template get<std::int64_t>());
    }
}

// A missing colour or channel keeps its value, so {"r": 0.5} changes the red alone. The channels
// are written one by one, so a throw at the third can leave two changed; `FromJson` works on a
// local avatar, which is then discarded.
void ReadColor(const Json& object, const char* name, Color& color) {
    const auto found = object.find(name);
    if (found == object.end()) return;
    // Checked before the channels are looked up, since a search in anything but an object finds
    // nothing and would pass for an empty colour.
    if (!found->is_object()) throw std::invalid_argument(fmt::format("{} is not an object", name));
    for (const auto& [channel, value] : {std::pair{"r", &color.r}, {"g", &color.g}, {"b", &color.b}, {"a", &color.a}})
        if (const auto each = found->find(channel); each != found->end()) {
            if (!each->is_number()) throw std::invalid_argument(fmt::format("{}.{} is not a number", name, channel));
            *value = each->template get<float>();
        }
}

// Both ends count: 0 and 1 pass, while 1.01 and NaN do not.
bool IsUnitNumber(float value) {
    return std::isfinite(value) && value >= 0 && value <= 1;
}

// Keeps the first fault: once `fault` has text, later checks leave it alone.
template <class Part>
void NoteUnknown(std::string& fault, const char* field, Part part) {
    if (fault.empty() && !IsKnown(part)) fault = fmt::format("{} {} names no part", field, std::int32_t(part));
}

void NoteOutside(std::string& fault, const char* field, Color color) {
    if (fault.empty() &&
        !(IsUnitNumber(color.r) && IsUnitNumber(color.g) && IsUnitNumber(color.b) && IsUnitNumber(color.a)))
        fault = fmt::format("{} ({}, {}, {}, {}) is no colour", field, color.r, color.g, color.b, color.a);
}

} // namespace

// The argument picks the overload by its type, and its value is ignored. The span points at a
// constant table above, so it stays valid for the whole run.
std::span<const Member<HeadShape>> Members(HeadShape) {
    return HeadShapes;
}
std::span<const Member<Hairstyle>> Members(Hairstyle) {
    return Hairstyles;
}
std::span<const Member<BodyShape>> Members(BodyShape) {
    return BodyShapes;
}
std::span<const Member<Outfit>> Members(Outfit) {
    return Outfits;
}
std::span<const Member<Neckwear>> Members(Neckwear) {
    return Neckwears;
}
std::span<const Member<Eyewear>> Members(Eyewear) {
    return Eyewears;
}

// Empty when nothing is wrong. The order of the calls decides which of several faults is told:
// with an unknown head and a red of 2, the message is about the head.
std::string FindFault(const Avatar& avatar) {
    std::string fault;
    NoteUnknown(fault, "HeadShape", avatar.HeadShape);
    NoteUnknown(fault, "BodyShape", avatar.BodyShape);
    NoteUnknown(fault, "Hairstyle", avatar.Hairstyle);
    NoteUnknown(fault, "Outfit", avatar.Outfit);
    NoteUnknown(fault, "Neckwear", avatar.Neckwear);
    NoteUnknown(fault, "Eyewear", avatar.Eyewear);
    NoteOutside(fault, "SkinColor", avatar.SkinColor);
    NoteOutside(fault, "HairColor", avatar.HairColor);
    NoteOutside(fault, "PrimaryColor", avatar.PrimaryColor);
    NoteOutside(fault, "SecondaryColor", avatar.SecondaryColor);
    return fault;
}

// Outfit, neckwear and eyewear are left to the defaults of `Avatar`. Designated initializers must
// follow the order in which the struct declares its fields.
const Avatar AvatarExtensions::DefaultFemaleAvatar{
    .HeadShape = HeadShape::Head_Female_1,
    .BodyShape = BodyShape::Body_Female_4,
    .Hairstyle = Hairstyle::Hair_Female_1,
    .SkinColor = DefaultSkin,
    .HairColor = DefaultHair,
    .PrimaryColor = DefaultPrimary,
    .SecondaryColor = DefaultSecondary,
};
const Avatar AvatarExtensions::DefaultMaleAvatar{
    .HeadShape = HeadShape::Head_Male_1,
    .BodyShape = BodyShape::Body_Male_1,
    .Hairstyle = Hairstyle::Hair_Male_1,
    .SkinColor = DefaultSkin,
    .HairColor = DefaultHair,
    .PrimaryColor = DefaultPrimary,
    .SecondaryColor = DefaultSecondary,
};

// The library writes a channel that is not finite as null, which `ReadColor` then refuses, so such
// an avatar cannot be read back.
std::string AvatarExtensions::ToJson(const Avatar& avatar) {
    const Json object = {
        {"HeadShape", std::int32_t(avatar.HeadShape)},      {"BodyShape", std::int32_t(avatar.BodyShape)},
        {"Hairstyle", std::int32_t(avatar.Hairstyle)},      {"Outfit", std::int32_t(avatar.Outfit)},
        {"Neckwear", std::int32_t(avatar.Neckwear)},        {"Eyewear", std::int32_t(avatar.Eyewear)},
        {"SkinColor", ColorToJson(avatar.SkinColor)},       {"HairColor", ColorToJson(avatar.HairColor)},
        {"PrimaryColor", ColorToJson(avatar.PrimaryColor)}, {"SecondaryColor", ColorToJson(avatar.SecondaryColor)},
    };
    return object.dump();
}

Avatar AvatarExtensions::FromJson(std::string_view text) {
    const Json object = ParseJson<Json>(text, false);
    if (object.is_discarded()) throw std::invalid_argument("it is not JSON");
    if (!object.is_object()) throw std::invalid_argument("it is not a JSON object");
    // Starts from the defaults, which stay in place for fields that the text lacks; fields with
    // other names are ignored.
    Avatar avatar;
    ReadPart(object, "HeadShape", avatar.HeadShape);
    ReadPart(object, "BodyShape", avatar.BodyShape);
    ReadPart(object, "Hairstyle", avatar.Hairstyle);
    ReadPart(object, "Outfit", avatar.Outfit);
    ReadPart(object, "Neckwear", avatar.Neckwear);
    ReadPart(object, "Eyewear", avatar.Eyewear);
    ReadColor(object, "SkinColor", avatar.SkinColor);
    ReadColor(object, "HairColor", avatar.HairColor);
    ReadColor(object, "PrimaryColor", avatar.PrimaryColor);
    ReadColor(object, "SecondaryColor", avatar.SecondaryColor);
    return avatar;
}

void AvatarExtensions::SaveAvatarToPreferencesAsJSON(const Avatar& avatar) {
    // Built before the preferences are touched, so a failure here leaves the stored avatar alone.
    std::string text = ToJson(avatar);
    Prefs().SetString(AvatarKey, std::move(text));
    Prefs().Save();
}

std::optional<Avatar> AvatarExtensions::GetAvatarFromPreferences() {
    const std::string text = Prefs().GetString(AvatarKey);
    // Empty text counts as no avatar and not as an error, so nothing is logged.
    if (text.empty()) return std::nullopt;
    try {
        return FromJson(text);
    } catch (const std::exception& error) {
        // The text stays as it is, for whoever wants to mend it; confirming a new avatar replaces it.
        Log::Error("The stored avatar cannot be read ({}), so there is none: {}", error.what(), text);
        return std::nullopt;
    }
}

// Unlike the avatar, the name is set without a call of `Save` here.
void AvatarExtensions::SavePlayerNameToPreferences(const std::string& newPlayerName) {
    Prefs().SetString(PlayerNameKey, newPlayerName);
}

std::string AvatarExtensions::GetPlayerNameFromPreferences() {
    return Prefs().GetString(PlayerNameKey);
}

} // namespace Avatars
