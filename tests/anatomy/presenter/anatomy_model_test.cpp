/*
 * Covers the two forms in which the state of the anatomy view leaves its model: a line of JSON
 * that can be read back, and streams that publish changes. The first two tests need no world; the
 * last one does, because changes are noticed when frames run.
 */
#include "anatomy/model/anatomy_model.h"
#include "anatomy/model/reactive_anatomy_model.h"
#include "anatomy/model/vr_anatomy_model.h"
#include "engine/core/log.h"
#include "support/world_test.h"

using namespace Engine;

using namespace Database;
using namespace VR::Models;
using testing::ElementsAre;

namespace {

TEST(AnatomyModel, IsStoredAsOneLineOfTheActiveSystemsAndEditedItems) {
    const AnatomyItem first{.Id = 100'007}, second{.Id = 100'003};
    VrAnatomyModel state{.ActiveSubpartType = SubpartType::SP1, .ActiveDatabaseType = DatabaseType::Female};
    state.AnatomySystemModels[SystemType::Muscular] = {SystemType::Muscular, true, true, false, 3};
    // The second field says whether the system is active. It is false here, so the skeletal entry
    // is missing from the line below although it is faded and highlighted.
    state.AnatomySystemModels[SystemType::Skeletal] = {SystemType::Skeletal, false, true, true, 1};
    // The items are kept by address and stored by id in the order given, so 100007 stays ahead of
    // 100003.
    state.HiddenAnatomyItems = {&first, &second};
    state.SliceEnabled = true;

    const std::string line =
        R"({"HiddenItems":[100007,100003],"HighlightedItems":[],"DisassembledItems":[],)"
        R"("ActiveSystems":[{"SystemType":2,"Faded":true,"Highlighted":false,"Level":3}],)"
        R"("DatabaseType":1,"AntManMode":false,"Slice":true,"SubPartType":1,"SelectedLocation":7})";
    EXPECT_EQ(AnatomyModel::Of(state).ToJson(), line);
    EXPECT_EQ(AnatomyModel::FromJson(line), AnatomyModel::Of(state));
}

TEST(AnatomyModel, ReadsMissingListsAsEmptyAndRefusesWhatIsDamaged) {
    // A null list counts as empty, absent fields keep their defaults and the unknown key Later is
    // skipped.
    EXPECT_EQ(AnatomyModel::FromJson(R"({"HiddenItems":null,"DatabaseType":2,"Later":1})"),
              AnatomyModel{.DatabaseType = DatabaseType::Microanatomy});
    // Well-formed JSON of the wrong kind is refused too. 4294967297 is 2^32 + 1 and would turn
    // into 1 if it were cut to 32 bits, and the number 1 is not taken for true.
    for (const char* damaged : {"", "[]", R"({"HiddenItems":[1,)", R"({"HiddenItems":3})", R"({"HiddenItems":[1.5]})",
                                R"({"HiddenItems":[4294967297]})", R"({"ActiveSystems":[1]})", R"({"Slice":1})"})
        EXPECT_THROW(AnatomyModel::FromJson(damaged), std::invalid_argument) << damaged;
}

using ReactiveAnatomyModelTest = Testing::WorldTest;

TEST_F(ReactiveAnatomyModelTest, PublishesWhatHasChangedFromFrameToFrameUntilDisposed) {
    VrAnatomyModel state;
    // Writes through this reference change the state itself, which the reactive model watches.
    std::int32_t& level = state.AnatomySystemModels[SystemType::Muscular].CurrentStructureLevel;
    ReactiveAnatomyModel reactive(state);
    Testing::Recorder<bool> slicing(reactive.SliceEnabled());
    Testing::Recorder<std::int32_t> levels(
        reactive.AnatomySystemModels().at(SystemType::Muscular).CurrentStructureLevel());

    state.SliceEnabled = true;
    // The 2 is overwritten before a frame runs, so it is never published.
    level = 2;
    level = 3;
    RunFrames(2);
    reactive.Dispose();
    state.SliceEnabled = false;
    level = 4;
    RunFrames();

    // The first value of each list is the one held at subscription. The second frame adds nothing,
    // as only changes are published, and what is set after Dispose does not arrive.
    EXPECT_THAT(slicing.values, ElementsAre(false, true));
    EXPECT_THAT(levels.values, ElementsAre(0, 3));
}

} // namespace
