/*
 * Pins the hashes and bytes that members must agree on to understand each other, by comparing them
 * with fixed numbers.
 */
#include "engine/net/messages.h"
#include "rooms/wire/room_messages.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Networking;

TEST(RoomWire, NamesHashAsEveryMemberHashesThem) {
    EXPECT_EQ(Net::NameHash(""), 23u);
    EXPECT_EQ((Net::CallName{"Networking.NetworkRequestHandler", "CmdSetServerConnectionId"}.Hash()), 1667764293);
    EXPECT_EQ((Net::CallName{"Networking.NetworkRequestHandler", "TargetRaiseException"}.Hash()), 1034831637);
    EXPECT_EQ(Net::MessageId<CreatePlayerMessage>, 9974);
}

TEST(RoomWire, ARequestForAPlayerIsItsRoleModeAndName) {
    const CreatePlayerMessage ann{
        .SelectedRole = SelectedRole::Student, .ClientMode = ClientMode::Interactive, .PlayerModel = {.Name = "Ann"}};
    // The message id 9974 is 0x26F6, sent low byte first; then come role 1 and mode 0 in four
    // bytes each, the name's length plus one (3 + 1 = 4) in two bytes, and its letters.
    const Bytes expected{0xF6, 0x26, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 'A', 'n', 'n'};
    EXPECT_EQ(Net::Pack(ann), expected);

    // Absent and empty names stay apart.
    EXPECT_EQ(Net::Encode(UserModel{}), (Bytes{0, 0}));
    // The length plus one leaves 0 free for an absent name, so an empty one is 1.
    EXPECT_EQ(Net::Encode(UserModel{.Name = ""}), (Bytes{1, 0}));
}

TEST(RoomWire, OnlyTheNamedRolesAndModesAreKnown) {
    EXPECT_TRUE(IsKnown(SelectedRole::Teacher) && IsKnown(SelectedRole::Student));
    EXPECT_FALSE(IsKnown(SelectedRole(2)));
    EXPECT_FALSE(IsKnown(ClientMode(-1)));
}

} // namespace
