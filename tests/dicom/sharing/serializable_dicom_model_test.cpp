/*
 * Sends the shared state of a DICOM room through its byte form and back. The tests fix the size of
 * an empty state, the order of the entries in each list, and the reading of an unknown colouring
 * mode.
 */
#include "dicom/sharing/serializable_dicom_model.h"
#include "support/test_support.h"

using namespace Engine;
using namespace Dicom::Modules;

namespace {

TEST(DicomRoomSnapshot, AnEmptyHostSendsFiveEmptyListsAndAViewComesBackInItsOrder) {
    const SerializableDicomModel empty{.focusedObject = "a"};
    // Each empty list costs a count of 4 bytes, so five of them add 20.
    EXPECT_EQ(Net::Encode(empty).size(), Net::Encode(empty.focusedObject).size() + 20);

    const Common::Modules::ScenePlacementData placed{{1, 2, 3}, {0.5f, 0.5f, 0.5f, 0.5f}, {2, 2, 2}};
    // The windowing entries go in as b before a, so a list that came back sorted would be noticed.
    const SerializableDicomModel view{.focusedObject = "b",
                                      .windowingData = {{"b", {0.1f, 0.2f}}, {"a", {0.499875f, 1}}},
                                      .scenePlacementData = {{"a", placed}},
                                      .coloringModeData = {{"a", ColoringMode::Greyscale}, {"b", ColoringMode::Color}},
                                      .sliceEnabledData = {{"a", true}, {"b", false}},
                                      .slicePlaneScenePlacementData = {{"b", placed}}};
    const auto back = Net::Decode<SerializableDicomModel>(Net::Encode(view));
    EXPECT_EQ(back.focusedObject, view.focusedObject);
    EXPECT_EQ(back.windowingData, view.windowingData);
    EXPECT_EQ(back.coloringModeData, view.coloringModeData);
    EXPECT_EQ(back.sliceEnabledData, view.sliceEnabledData);
    for (const auto& [sent, got] : {std::pair(view.scenePlacementData, back.scenePlacementData),
                                    std::pair(view.slicePlaneScenePlacementData, back.slicePlaneScenePlacementData)}) {
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, sent[0].first);
        EXPECT_EQ(std::tie(got[0].second.position, got[0].second.rotation, got[0].second.localScale),
                  std::tie(placed.position, placed.rotation, placed.localScale));
    }

    // A colouring byte that names no mode, from a peer that is not this system, reads as greyscale.
    auto bytes = Net::Encode(SerializableDicomModel{.coloringModeData = {{"c", ColoringMode::Color}}});
    // The intact bytes must give Color first, or the greyscale below would prove nothing.
    EXPECT_EQ(Net::Decode<SerializableDicomModel>(bytes).coloringModeData[0].second, ColoringMode::Color);
    // Two empty lists follow the mode, 4 bytes each, so the mode's single byte is the ninth from
    // the end.
    bytes[bytes.size() - 9] = 7;
    EXPECT_EQ(Net::Decode<SerializableDicomModel>(bytes).coloringModeData[0].second, ColoringMode::Greyscale);
}

} // namespace
