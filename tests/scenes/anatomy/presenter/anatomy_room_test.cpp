/*
 * Checks which commands of the anatomy presenter go out to a networked room and which take effect
 * locally. Join sets the session mode, wires a strict mock in as the relay and loads a head model,
 * because the room reports that it shows locations. As host, the presenter must forward its
 * commands and leave its own state alone until a change is applied from outside. As client, it
 * presents an item by itself, cannot lead the others, and can be moved to a given eye position.
 */
#include "anatomy/presenter/anatomy_relay.h"
#include "engine/net/session.h"
#include "engine/render/camera.h"
#include "support/anatomy_test.h"

using namespace Engine;
using namespace std::chrono_literals;

using namespace Database;
using Testing::Near;
using testing::Return;

namespace {

// The mocked commands have no behaviour, so a command that arrives here ends here and nothing is
// played back to the presenter. That is what lets a test tell forwarding apart from a local
// change.
class Room : public Object, public Presenters::IAnatomyRelay {
public:
    MOCK_METHOD(std::optional<bool>, RoomLocationsEnabled, (), (const, override));
    MOCK_METHOD(bool, SynchronizePresentedItem, (), (const, override));
    MOCK_METHOD(void, CmdSetSystemsActive, (std::vector<SystemType>, bool), (override));
    MOCK_METHOD(void, CmdSetSystemActive, (SystemType, bool), (override));
    MOCK_METHOD(void, CmdLocationChange, (LocationType), (override));
    MOCK_METHOD(void, CmdChangeDatabaseType, (DatabaseType), (override));
    MOCK_METHOD(void, CmdSetSubPartType, (SubpartType), (override));
    MOCK_METHOD(void, CmdToggleSlice, (bool), (override));
    MOCK_METHOD(void, CmdAntManMode, (bool), (override));
    MOCK_METHOD(void, CmdUpdateStructureLevel, (std::int32_t, std::int32_t), (override));
    MOCK_METHOD(void, CmdSetSystemFaded, (SystemType, bool), (override));
    MOCK_METHOD(void, CmdSetSystemHighlighted, (SystemType, bool), (override));
    MOCK_METHOD(void, CmdSetHidden, (std::int32_t, bool), (override));
    MOCK_METHOD(void, CmdSetHighlighted, (std::int32_t, bool), (override));
    MOCK_METHOD(void, CmdSetDisassembled, (std::int32_t, bool), (override));
    MOCK_METHOD(void, CmdResetHidenItems, (), (override));
    MOCK_METHOD(void, CmdResetHighlightItems, (), (override));
    MOCK_METHOD(void, CmdReturnAllItems, (bool), (override));
    MOCK_METHOD(void, CmdSortItems, (), (override));
    MOCK_METHOD(void, CmdSetPresentedObject, (std::uint32_t), (override));
    MOCK_METHOD(Task<>, CmdSetSelectedItemAsync, (const AnatomyItem&), (override));
    MOCK_METHOD(void, CmdCallStudents, (Vec3, float), (override));
};

class AnatomyRoomTest : public Testing::AnatomyTest {
protected:
    /// A room that shows the head.
    void Join(SessionMode mode) {
        // The mode is set before the scene loads, so the presenter finds it in place from its
        // first frame.
        Service<NetworkSession>().SetMode(mode);
        EXPECT_CALL(room, RoomLocationsEnabled).WillOnce(Return(true));
        // Only the host's room takes over the presented item. With false, as for a client,
        // presenting has to work without any call to the room.
        EXPECT_CALL(room, SynchronizePresentedItem).WillRepeatedly(Return(mode == SessionMode::Host));
        LoadAnatomy([this](Scene&, auto& presenter) { presenter.Wiring().networkAnatomyPresenter = room; });
        RunFor(0.5s);
        EXPECT_TRUE(Anatomy().LocationsEnabled());
        EXPECT_FALSE(Anatomy().ModelLoaded());
        // The room's answer about locations keeps the scene from having a model after half a
        // second, so the head is loaded explicitly and awaited before a test looks up structures.
        Await(Anatomy().LoadModel({.ActiveSystems = {{SystemType::Skeletal}, {SystemType::Muscular, false, false, 1}},
                                   .SelectedLocation = LocationType::Head}));
    }

    // Strict, so a call without a matching expectation fails the test. The client test relies on
    // this: it sets no expectations for commands, so any command that leaks out is an error.
    testing::StrictMock<Room> room;
};

TEST_F(AnatomyRoomTest, EveryCommandGoesToTheRoomAndChangesNothingUntilItComesBack) {
    Join(SessionMode::Host);
    // Taken after Join has finished loading, so that any later difference can only come from the
    // commands below.
    const auto before = Snapshot();
    auto& anatomy = Anatomy();
    auto& skull = Structure("Skull");
    const std::int32_t id = skull.ItemData().Id;
    using enum SystemType;

    // In this and the following pairs the expectation comes before its command, as gmock requires,
    // and without a stated count it demands exactly one call with these arguments.
    EXPECT_CALL(room, CmdSetSystemsActive(std::vector{Brain, Veins}, true));
    anatomy.CmdSetSystemsActiveAsync({Brain, Veins}, true);
    EXPECT_CALL(room, CmdSetSystemActive(Skeletal, false));
    anatomy.CmdSetSystemActiveAsync(Skeletal, false);
    EXPECT_CALL(room, CmdLocationChange(LocationType::Torso));
    anatomy.CmdSetLocation(LocationType::Torso);
    EXPECT_CALL(room, CmdChangeDatabaseType(DatabaseType::Female));
    anatomy.CmdToggleDatabaseTypeAsync(DatabaseType::Female);
    EXPECT_CALL(room, CmdSetSubPartType(SubpartType::SP2));
    anatomy.CmdSetSubpartType(SubpartType::SP2);
    EXPECT_CALL(room, CmdToggleSlice(true));
    anatomy.CmdSetSliceEnabled(true);
    EXPECT_CALL(room, CmdAntManMode(true));
    anatomy.CmdSetAntModeEnabled(true);
    EXPECT_CALL(room, CmdUpdateStructureLevel(2, 2));
    anatomy.SubLevel(Muscular);
    // Undo has to travel through the room as well: the step sent 2 as its second argument, and
    // undoing it sends the earlier 1 instead of changing the level locally.
    EXPECT_CALL(room, CmdUpdateStructureLevel(2, 1));
    ApplicationController::Instance()->FunctionStack().Undo();
    EXPECT_CALL(room, CmdSetSystemFaded(Muscular, true));
    anatomy.CmdSetFaded(Muscular, true);
    EXPECT_CALL(room, CmdSetSystemHighlighted(Skeletal, true));
    anatomy.CmdSetHighlighted(Skeletal, true);
    EXPECT_CALL(room, CmdSetHidden(id, true));
    anatomy.CmdSetHidden(skull, true);
    EXPECT_CALL(room, CmdSetHighlighted(id, true));
    anatomy.CmdSetHighlighted(skull, true);
    EXPECT_CALL(room, CmdSetDisassembled(id, true));
    anatomy.CmdSetDisassembled(skull, true);
    EXPECT_CALL(room, CmdResetHidenItems());
    anatomy.CmdResetHiddenItems();
    EXPECT_CALL(room, CmdResetHighlightItems());
    anatomy.CmdResetHighlightedItems();
    EXPECT_CALL(room, CmdReturnAllItems(true));
    anatomy.CmdReturnAllItems(true);
    EXPECT_CALL(room, CmdSortItems());
    anatomy.CmdSortItems();
    EXPECT_CALL(room, CmdSetPresentedObject(id));
    anatomy.CmdSetPresentedObject(skull);
    // Ref compares addresses, so the very same item object must reach the room; an equal copy
    // would not match.
    EXPECT_CALL(room, CmdSetSelectedItemAsync(testing::Ref(skull.ItemData())));
    anatomy.CmdSetSelectedItemAsync(skull.ItemData());
    EXPECT_CALL(room, CmdCallStudents(Near(Camera::Main()->GetNode().Position()), testing::FloatNear(180, 0.1f)));
    anatomy.CmdCallStudents();

    // A second of running time lets a delayed local effect, such as an animation, show up before
    // the snapshots are compared.
    RunFor(1s);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(anatomy.PresentedInteractiveObject().Value());
    // The variant without the Cmd prefix applies a change here instead of sending it, so the skull
    // is hidden without another call to the room.
    anatomy.SetHidden({id, 42}, true);
    EXPECT_TRUE(skull.IsHidden());
}

TEST_F(AnatomyRoomTest, AStudentPresentsLocallyCannotLeadAndIsGatheredToTheTeachersEyes) {
    Join(SessionMode::Client);
    Anatomy().CmdSetPresentedObject(Structure("Skull"));
    Anatomy().CmdCallStudents();
    // A client may not turn the body either, so its up direction must still be the world's up
    // after a second.
    Anatomy().CmdSetBodyRotation(true);
    RunFor(1s);
    EXPECT_TRUE(Anatomy().PresentedInteractiveObject().Value());
    EXPECT_THAT(Anatomy().ContainerNode().Up(), Near(Direction::Up));

    // The camera gets an offset and a turn of its own within the player. Gathering must compensate
    // for both, so that the eyes themselves, not the player's origin, land on the target; yaw goes
    // from 30 to 100 while the pitch of 10 is kept.
    Node& eyes = Camera::Main()->GetNode().SetLocalPosition({0.3f, 1.5f, 0.2f}).SetLocalEulerAngles({10, 30, 0});
    Anatomy().GatherStudents({1, 1.7f, -2}, 100);
    EXPECT_THAT(eyes.Position(), Near(Vec3(1, 1.7f, -2)));
    EXPECT_THAT(eyes.EulerAngles(), Near(Vec3(10, 100, 0), 0.01f));
}

} // namespace
