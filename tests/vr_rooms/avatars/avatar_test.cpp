/*
 * Pins down the forms in which an avatar leaves memory: JSON text in the preferences and a fixed
 * run of bytes on the wire. The store tests save, restart and read back, and feed in text that is
 * incomplete or of the wrong kind. The wire tests check the layout and the messages of FindFault,
 * which judges values that decode well but cannot be shown. Reading is therefore lenient about
 * unknown part numbers, and FindFault is where they are caught.
 */
#include "engine/net/wire.h"
#include "support/world_test.h"
#include "vr_rooms/avatars/avatar.h"

#include <cmath>

namespace {

using namespace Engine;
using namespace Avatars;

using AvatarStore = Testing::WorldTest;

// No member is left at zero, the value of a missing one, so a member lost on the way makes the
// comparison fail.
const Avatar Ann{
    .HeadShape = HeadShape::Head_Male_2,
    .BodyShape = BodyShape::Body_Male_4,
    .Hairstyle = Hairstyle::Hair_Male_3,
    .Outfit = Outfit::Nipples,
    .Neckwear = Neckwear::Bowtie,
    .Eyewear = Eyewear::Hmd,
    .SkinColor = {0.9f, 0.7f, 0.5f, 1},
    .HairColor = {0.1f, 0.2f, 0.3f, 1},
    .PrimaryColor = {0.25f, 0.5f, 0.75f, 1},
    .SecondaryColor = {1, 1, 1, 0.5f},
};

// The text is compared as a whole, so the order of the members, the lack of spaces and the form of
// the numbers are all part of the stored format.
TEST_F(AvatarStore, KeepsTheRecordAsCompactJsonWithNumbersForParts) {
    EXPECT_EQ(AvatarExtensions::GetAvatarFromPreferences(), std::nullopt);
    AvatarExtensions::SaveAvatarToPreferencesAsJSON(AvatarExtensions::DefaultFemaleAvatar);
    EXPECT_EQ(Prefs().GetString("Avatar"),
              R"({"HeadShape":1,"BodyShape":7,"Hairstyle":1,"Outfit":0,"Neckwear":0,"Eyewear":0,)"
              R"("SkinColor":{"r":1.0,"g":0.81568635,"b":0.62745106,"a":1.0},)"
              R"("HairColor":{"r":0.4431373,"g":0.25490198,"b":0.04705883,"a":1.0},)"
              R"("PrimaryColor":{"r":0.34117648,"g":0.34117648,"b":0.34117648,"a":1.0},)"
              R"("SecondaryColor":{"r":1.0,"g":1.0,"b":1.0,"a":1.0}})");

    // It is on disk at once, and reads back whole after a restart.
    AvatarExtensions::SaveAvatarToPreferencesAsJSON(Ann);
    Restart();
    EXPECT_EQ(AvatarExtensions::GetAvatarFromPreferences(), Ann);
    EXPECT_EQ(AvatarExtensions::GetAvatarFromPreferences()->BodyShape, BodyShape::Body_Male_4);
}

// Members may come in any order and unknown ones are skipped. A colour is filled in channel by
// channel: with only g and r given, b and the alpha become 0, so a missing alpha does not mean
// opaque.
TEST_F(AvatarStore, ReadsMembersByNameAndLeavesMissingOnesAtZero) {
    const Avatar read =
        AvatarExtensions::FromJson(R"({"Extra":[1,2],"Hairstyle":4,"HeadShape":99,"HairColor":{"g":0.5,"r":1}})");
    EXPECT_EQ(read.HeadShape, HeadShape(99)); // The figure decides what an unknown part shows.
    EXPECT_EQ(read.Hairstyle, Hairstyle::Hair_Male_1);
    EXPECT_EQ(read.Outfit, Outfit::None);
    EXPECT_EQ(read.HairColor, (Color{1, 0.5f, 0, 0}));
    EXPECT_EQ(read.SkinColor, (Color{0, 0, 0, 0}));
    EXPECT_EQ(AvatarExtensions::FromJson("{}"), Avatar{});
}

// Covers text that breaks off, a list in place of the record, and values of the wrong kind.
// 4294967296 is 2^32, which cut to 32 bits would become 0 and pass for no part at all.
TEST_F(AvatarStore, TakesAnUnreadableAvatarForNoneAndKeepsItsText) {
    for (const char* text : {"{\"HeadShape\":", "[1,2]", R"({"HeadShape":"Head_Male_1"})", R"({"BodyShape":1.5})",
                             R"({"BodyShape":4294967296})", R"({"SkinColor":{"r":"red"}})", R"({"HairColor":3})"}) {
        SCOPED_TRACE(text);
        Prefs().SetString("Avatar", text);
        // Needed anew in each round, as each text is read once and reports its own error.
        Testing::ExpectError("The stored avatar cannot be read");
        EXPECT_EQ(AvatarExtensions::GetAvatarFromPreferences(), std::nullopt);
        EXPECT_EQ(Prefs().GetString("Avatar"), text);
    }
    Prefs().SetString("Avatar", "");
    EXPECT_EQ(AvatarExtensions::GetAvatarFromPreferences(), std::nullopt);
}

TEST_F(AvatarStore, KeepsThePlayersNameWithoutWritingAtOnce) {
    EXPECT_EQ(AvatarExtensions::GetPlayerNameFromPreferences(), "");
    AvatarExtensions::SavePlayerNameToPreferences("Ann");
    EXPECT_EQ(AvatarExtensions::GetPlayerNameFromPreferences(), "Ann");
}

// Six parts of 4 bytes and four colours of four 4-byte floats make 24 + 64 = 88. One byte less
// must throw, not yield a partly filled avatar.
TEST(AvatarWire, IsTheSixPartsAndThenTheFourColoursIn88Bytes) {
    const Bytes bytes = Net::Encode(Ann);
    ASSERT_EQ(bytes.size(), 88u);
    Net::Reader reader(bytes);
    for (const std::int32_t part : {5, 9, 6, 1, 3, 1}) EXPECT_EQ(reader.Read<std::int32_t>(), part);
    for (const Color colour : {Ann.SkinColor, Ann.HairColor, Ann.PrimaryColor, Ann.SecondaryColor})
        for (const float channel : {colour.r, colour.g, colour.b, colour.a}) EXPECT_EQ(reader.Read<float>(), channel);
    EXPECT_EQ(Net::Decode<Avatar>(bytes), Ann);
    EXPECT_THROW(Net::Decode<Avatar>(Net::ByteView(bytes).first(87)), Net::WireError);
}

TEST(AvatarWire, FindsThePartsAndColoursThatCannotBeShown) {
    EXPECT_EQ(FindFault(Ann), "");
    EXPECT_EQ(FindFault(AvatarExtensions::DefaultMaleAvatar), "");
    // Every comparison with NaN is false, so a check that only looks for channels below 0 or above
    // 1 would let it through.
    const float nan = std::nanf("");
    const struct {
        Avatar avatar;
        const char* fault;
    } cases[] = {
        {{.BodyShape = BodyShape(10)}, "BodyShape 10 names no part"},
        {{.Hairstyle = Hairstyle(-1)}, "Hairstyle -1 names no part"},
        {{.Eyewear = Eyewear(2)}, "Eyewear 2 names no part"},
        {{.SkinColor = {nan, 0, 0, 1}}, "SkinColor (nan, 0, 0, 1) is no colour"},
        {{.HairColor = {0, 0, 0, 1.5f}}, "HairColor (0, 0, 0, 1.5) is no colour"},
        {{.SecondaryColor = {-0.1f, 0, 0, 1}}, "SecondaryColor (-0.1, 0, 0, 1) is no colour"},
    };
    for (const auto& [avatar, fault] : cases) EXPECT_EQ(FindFault(avatar), fault);
}

// The counts include None, so bodies run from 0 to 9 and heads from 0 to 6. A value outside the
// enum has no name to judge by and counts as not female.
TEST(AvatarParts, TellAWomansPartByItsName) {
    EXPECT_EQ(MembersOf<BodyShape>().size(), 10u);
    EXPECT_EQ(MembersOf<HeadShape>().size(), 7u);
    EXPECT_TRUE(IsFemale(BodyShape::Body_Female_5));
    EXPECT_FALSE(IsFemale(BodyShape::Body_Male_4));
    EXPECT_FALSE(IsFemale(HeadShape::None));
    EXPECT_FALSE(IsFemale(HeadShape(42)));
    EXPECT_EQ(NameOf(BodyShape(7)), "Body_Female_4");
}

} // namespace
