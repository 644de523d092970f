/*
 * Pins down the exact bytes in which a room's state travels, and what a joining device makes of
 * them. A Snapshot is encoded with Net::Encode, read back with Net::Decode, and turned into a
 * MobileAnatomyModel by ToModel. Comparing with written-out bytes matters because a changed field
 * order or width would still survive a round trip, yet no longer match a peer using the old
 * layout.
 */
#include "mobile/networking/network_mobile_module_provider.h"
#include "support/test_support.h"

using namespace Engine;

namespace Mobile::Networking {
namespace {

using Provider = NetworkMobileModuleProvider;
using Database::SubpartType;
using Database::SystemType;

Bytes Hex(std::initializer_list<int> bytes) {
    // The integers are narrowed to bytes, so the values given must lie between 0 and 255.
    return Bytes(bytes.begin(), bytes.end());
}

TEST(MobileRoomWireTest, TheSnapshotOfOneSelectedBoneIsItsFiftyBytes) {
    // The hidden and faded lists are present but empty, which is not the same on the wire as
    // absent lists.
    const Provider::Snapshot snapshot{.Model = {.ActiveSubpartType = SubpartType::SP0,
                                                .ActiveDatabaseType = Database::DatabaseType::Male,
                                                .SelectedAnatomyItem = Provider::SerializableAnatomyItem{7},
                                                .MaxSystemCount = 3},
                                      .Systems = {{{2, SystemType::Skeletal}}},
                                      .ActiveSystems = {{SystemType::Skeletal}},
                                      .HiddenItems = {{}},
                                      .FadedItems = {{}}};
    // The length can be checked against an empty room of 34 bytes: the selected id adds 4, one
    // system with its level 8, and one active system 4, making 50.
    const Bytes expected =
        Hex({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00,
             0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
             0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(Net::Encode(snapshot), expected);
    EXPECT_EQ(Net::Decode<Provider::Snapshot>(expected), snapshot);
}

TEST(MobileRoomWireTest, OptionalValuesHaveFixedWidthsAndNoneIsApartFromZero) {
    // None and zero differ just in the leading word, so a reader must test that word and not the
    // value. Numbers go low byte first, which is why -5 starts with 0xFB.
    const std::pair<NullableInt, Bytes> ids[] = {
        {{}, Hex({0, 0, 0, 0, 0, 0, 0, 0})},
        {{0}, Hex({1, 0, 0, 0, 0, 0, 0, 0})},
        {{5}, Hex({1, 0, 0, 0, 5, 0, 0, 0})},
        {{-5}, Hex({1, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF})},
    };
    for (const auto& [value, bytes] : ids) {
        EXPECT_EQ(Net::Encode(value), bytes);
        EXPECT_EQ(Net::Decode<NullableInt>(bytes), value);
    }
    // The byte form has a flag of one byte, so it takes two in all.
    const std::pair<NullableByte, Bytes> colours[] = {{{}, Hex({0, 0})}, {{0}, Hex({1, 0})}, {{3}, Hex({1, 3})}};
    for (const auto& [value, bytes] : colours) {
        EXPECT_EQ(Net::Encode(value), bytes);
        EXPECT_EQ(Net::Decode<NullableByte>(bytes), value);
    }
    // A kind travels as a single byte with no flag before it, so none needs a byte value that is
    // not a kind.
    const std::pair<NullableSubpartType, Bytes> kinds[] = {
        {{SubpartType::SP0}, Hex({0})}, {{SubpartType::SP1}, Hex({1})}, {{SubpartType::SP2}, Hex({2})}};
    for (const auto& [value, bytes] : kinds) {
        EXPECT_EQ(Net::Encode(value), bytes);
        EXPECT_EQ(Net::Decode<NullableSubpartType>(bytes), value);
    }
    // Both "none" and the kind None read back as none.
    EXPECT_EQ(Net::Encode(NullableSubpartType{}), Hex({0xFF}));
    EXPECT_EQ(Net::Encode(NullableSubpartType{SubpartType::None}), Hex({0xFF}));
    EXPECT_EQ(Net::Decode<NullableSubpartType>(Hex({0xFF})), NullableSubpartType{});
    // Any other word but 0 is a value: its upper part.
    EXPECT_EQ(Net::Decode<NullableInt>(Hex({2, 0, 0, 0, 9, 0, 0, 0})), NullableInt{9});
}

TEST(MobileRoomWireTest, AnEmptyRoomTravelsAsAbsentRecordsAndTheJoinerHoldsNothing) {
    Provider::Snapshot empty{.Model = {.ActiveSubpartType = SubpartType::None, .MaxSystemCount = 4}};
    // The fixed part takes 4 + 4 + 1 + 1 + 1 + 2 + 1 + 4 = 18 bytes and the four absent arrays 4
    // each, 34 in all.
    const Bytes bytes = Net::Encode(empty);
    // No animation is the absent string, and an absent array the count -1.
    EXPECT_EQ(bytes.size(), 4 + 4 + 1 + 1 + 1 + 2 + 1 + 4 + 4 * 4u);
    // The last array's count of -1 is four bytes of 0xFF.
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), Hex({0xFF, 0xFF, 0xFF, 0xFF}));
    const Models::MobileAnatomyModel model = Provider::ToModel(Net::Decode<Provider::Snapshot>(bytes));
    // Absent lists become empty ones in the model, so its readers need not tell the two apart.
    EXPECT_TRUE(model.ActiveSystems.empty());
    EXPECT_TRUE(model.SystemStructureLevels.empty());
    EXPECT_FALSE(model.HiddenObjects || model.FadedObjects || model.SelectedObject || model.IsolatedObject ||
                 model.InverseFadedObject || model.SelectedSubpart || model.AnimatedObject);
    EXPECT_EQ(model.MaxSystemCount, 4);

    // An empty name is a name: the body goes away, with no animation in its place.
    empty.Model.AnimatedItem = "";
    // An empty name is as long as an absent one, so the length cannot tell them apart. The value
    // read back must.
    EXPECT_EQ(Net::Encode(empty).size(), bytes.size());
    EXPECT_EQ(Net::Decode<Provider::Snapshot>(Net::Encode(empty)).Model.AnimatedItem, std::optional<std::string>(""));
}

TEST(MobileRoomWireTest, TheJoinersModelKeepsTheHostsOrderOfSystemsAndEveryMark) {
    // The ids differ from one mark to the next, so two fields swapped on the way would show up as
    // a wrong number.
    const Provider::Snapshot snapshot{
        .Model = {.ActiveSubpartType = SubpartType::SP1,
                  .ActiveDatabaseType = Database::DatabaseType::Female,
                  .InverseFadedAnatomyItem = Provider::SerializableAnatomyItem{3},
                  .IsolatedAnatomyItem = Provider::SerializableAnatomyItem{4},
                  .AnimatedItem = "Knee",
                  .SelectedSubpart = Provider::SerializableSubpart{5, 2, SubpartType::SP1},
                  .MaxSystemCount = 2},
        .Systems = {{{1, SystemType::Veins}, {0, SystemType::Skeletal}}},
        .ActiveSystems = {{SystemType::Veins, SystemType::Skeletal}},
        .HiddenItems = {{Provider::SerializableAnatomyItem{8}, std::nullopt}},
        .FadedItems = {{Provider::SerializableAnatomyItem{9}}}};
    // The snapshot goes through its bytes first, so a loss in encoding, decoding or ToModel would
    // fail here.
    const Models::MobileAnatomyModel model = Provider::ToModel(Net::Decode<Provider::Snapshot>(Net::Encode(snapshot)));
    // Veins comes before Skeletal as the host listed them. A list sorted by kind would lose that
    // order.
    EXPECT_EQ(model.ActiveSystems, (::Modules::SystemList{SystemType::Veins, SystemType::Skeletal}));
    EXPECT_EQ(model.SystemStructureLevels.at(SystemType::Veins), 1);
    EXPECT_EQ(model.InverseFadedObject, 3);
    EXPECT_EQ(model.IsolatedObject, 4);
    // No selection was set, and the other marks must not fill it in.
    EXPECT_FALSE(model.SelectedObject);
    EXPECT_EQ(model.SelectedSubpart, (Models::MobileAnatomyModel::Subpart{5, 2, SubpartType::SP1}));
    // An absent element names nothing.
    EXPECT_EQ(model.HiddenObjects, std::vector{8});
    EXPECT_EQ(model.FadedObjects, std::vector{9});
    EXPECT_EQ(model.AnimatedObject, "Knee");
}

} // namespace
} // namespace Mobile::Networking
