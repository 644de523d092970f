/*
 * Checks what a file gives once it is read: rescaled pixels, a suggested window, and its place
 * among the slices of a folder. Most slices are encoded and read back in memory, while the folder
 * test writes real files. The pixel cases run in each transfer syntax, so byte order and VR form
 * must not change a value.
 */
#include "dicom/reader/dicom_error.h"
#include "dicom/test_slice.h"
#include "support/test_support.h"

namespace {

using namespace DicomTesting;
using testing::ElementsAre;
using Signed = std::vector<std::int16_t>;
using Unsigned = std::vector<std::uint16_t>;

TEST(DicomFile, RescalesOnlyCtAndDoesSoExactly) {
    // Ties go to the even number: 3 * 0.5 = 1.5 gives 2, and 5 * 0.5 = 2.5 gives 2 as well. A
    // slope of one with no intercept keeps the bits, so 65535 reads as -1. A slope without an
    // intercept changes nothing.
    const std::pair<TestSlice, Pixels> cases[] = {
        {{.slope = "1", .intercept = "-1024", .values = {0, 1024, 1, 33000}}, Signed{-1024, 0, -1023, 31976}},
        {{.slope = "1.0", .intercept = "0", .values = {65535, 0, 1, 2}}, Signed{-1, 0, 1, 2}},
        {{.slope = "0.5", .intercept = "0", .representation = 1, .values = {3, 5, -3, -5}}, Signed{2, 2, -2, -2}},
        {{.slope = "1.1", .intercept = "0", .values = {55, 95, 5, 0}},
         Signed{60, 104, 6, 0}}, // Doubles miss these ties.
        {{.slope = "2"}, Signed{1, 2, 3, 4}},
        {{.modality = "MR", .slope = "2", .intercept = "1", .values = {65535, 0, 1, 2}}, Unsigned{65535, 0, 1, 2}},
        {{.modality = "MR", .representation = 1, .values = {-1, 0, 1, 2}}, Signed{-1, 0, 1, 2}}};
    for (auto [slice, expected] : cases) {
        for (const auto& syntax : AllSyntaxes) {
            slice.syntax = syntax;
            EXPECT_EQ(slice.Read()->GetPixelData(), expected) << syntax.uid;
        }
    }
    // The third pixel comes to 3 + 32765 = 32768, one more than a signed 16-bit value holds, and
    // must be refused instead of wrapping round.
    EXPECT_THROW((TestSlice{.slope = "1", .intercept = "32765"}.Read()->GetPixelData()), DicomError);
    EXPECT_THROW((TestSlice{.slope = "9E17", .intercept = "1E-18"}.Read()->GetPixelData()), DicomError);
}

TEST(DicomFile, SuggestsTheFirstOfItsWindowsWhereItGivesAWidth) {
    const auto window = [](TestSlice slice) -> std::optional<std::pair<double, double>> {
        const auto given = slice.Read()->Window();
        if (!given) return std::nullopt;
        return std::pair(given->first.ToDouble(), given->second.ToDouble());
    };
    EXPECT_EQ(window({.windowCentre = "35", .windowWidth = "100"}), std::pair(35.0, 100.0));
    EXPECT_EQ(window({.windowCentre = "-600\\40", .windowWidth = "1500.5\\400"}), std::pair(-600.0, 1500.5));
    EXPECT_EQ(window({.windowCentre = "40"}), std::nullopt);
    // A width of zero counts as no window, just like a missing one.
    EXPECT_EQ(window({.windowCentre = "40", .windowWidth = "0"}), std::nullopt);
    EXPECT_EQ(window({}), std::nullopt);
}

TEST(PixelData, StretchesToTheFullRange) {
    // The middle lies at half of 65535, and 32767.5 comes out as 32767. Equal values have no range
    // to divide by and become 0.
    EXPECT_THAT(PixelData::ApplyWindowing(Signed{-100, 0, 100}), ElementsAre(0, 32767, 65535));
    EXPECT_THAT(PixelData::ApplyWindowing(Unsigned{7, 7}), ElementsAre(0, 0));
}

TEST(DicomReader, ScansAFolderInNameOrderAndSortsTheSlices) {
    const Testing::TemporaryFolder folder;
    // File names run against the positions, and a and b share one, so the sorted order c, a, b, d
    // shows that position goes first and the name settles a tie.
    TestSlice{.study = "2", .series = "2.1", .position = "0\\0\\20"}.Write(folder / "d");
    TestSlice{.study = "2", .series = "2.1", .position = "0\\0\\0"}.Write(folder / "c");
    TestSlice{.study = "2", .series = "2.1", .position = "0\\0\\10"}.Write(folder / "b");
    TestSlice{.study = "2", .series = "2.1", .position = "0\\0\\10"}.Write(folder / "a");
    TestSlice{.study = "1", .series = "1.1"}.Write(folder / "e");
    Engine::ReplaceFile(folder / "notes.txt", "Not a scan");
    Engine::ReplaceFile(folder / "below/f", TestSlice{.study = "3"}.Encode());

    const DicomReader reader;
    EXPECT_TRUE(reader.IsDicomFile(folder / "a"));
    EXPECT_FALSE(reader.IsDicomFile(folder / "notes.txt"));
    // Study 2 comes first because file a belongs to it. Study 3 lies in a subfolder, which the
    // scan does not enter.
    EXPECT_THAT(reader.GetDicomStudies(folder.Path()), ElementsAre("2", "1"));
    EXPECT_THAT(reader.GetDicomStudies(folder / "missing"), ElementsAre());
    EXPECT_THAT(reader.GetDicomSeries(folder.Path(), "1"), ElementsAre("1.1"));

    const auto names = [](const DicomFiles& files) {
        std::string joined;
        for (const auto& file : files) joined += file->Path().filename();
        return joined;
    };
    const DicomFiles files = reader.TryReadDicomImageFiles(folder.Path(), "2.1");
    EXPECT_EQ(names(files), "cabd");
    const auto grouped = reader.TryReadDicomImageFiles(folder.Path());
    EXPECT_EQ(names(std::get<2>(grouped.Entries().at(0))), "cabd");

    // Pixels are read from disk when asked for, so a slice already listed can still fail once its
    // file is gone.
    std::filesystem::remove(folder / "c");
    EXPECT_THROW(files.front()->GetPixelData(), Engine::FileError);
}

} // namespace
