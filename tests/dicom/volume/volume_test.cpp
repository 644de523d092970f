#include "dicom/reader/dicom_error.h"
#include "dicom/rendering/volume_dataset.h"
#include "dicom/test_slice.h"
#include "dicom/volume/dicom_3d_data_serializer.h"
#include "dicom/volume/dicom_instance_id_factory.h"
#include "dicom/volume/series_import.h"
#include "engine/render/texture.h"
#include "support/test_support.h"

namespace {

using namespace DicomTesting;
using namespace Dicom::Scene;
using namespace testing;

Dicom3dData Build(std::vector<TestSlice> slices, int factor = 1, const SliceProgress& progress = {}) {
    DicomFiles files;
    for (auto& slice : slices) {
        slice.position = "0\\0\\" + std::to_string(files.size() * 2.5);
        files.push_back(slice.Read());
    }
    return SeriesImport::BuildVolume(files, factor, progress);
}

std::vector<int> WordsOf(IDicom3dData& volume) {
    return {volume.pixelData.Words().begin(), volume.pixelData.Words().end()};
}

TEST(DicomVolume, LiftsNegativeValuesAndKeepsOthers) {
    std::vector<int> reports;
    const auto ct =
        Build({{.values = {-1024, 0, 1, 2}}, {.values = {3071, 0, 0, 0}}}, 1, [&](int i) { reports.push_back(i); });
    EXPECT_THAT(WordsOf(ct), ElementsAre(0, 1024, 1025, 1026, 4095, 1024, 1024, 1024));
    EXPECT_THAT(std::tie(ct.dataOffset, ct.minValue, ct.maxValue, ct.height), FieldsAre(-1024, 0, 4095, 2.5f));
    EXPECT_THAT(reports, ElementsAre(0, 1));

    const auto mr =
        Build({{.modality = "MR", .values = {10, 60000, 11, 12}}, {.modality = "MR", .values = {20, 20, 20, 20}}});
    EXPECT_THAT(std::tie(mr.dataOffset, mr.minValue, mr.maxValue), FieldsAre(0, 10, 60000));
}

TEST(DicomVolume, SaysWhyASeriesIsRefused) {
    const std::pair<std::vector<TestSlice>, const char*> cases[] = {{{}, "cannot be empty"},
                                                                    {{TestSlice{}}, "amount of slices '1'"},
                                                                    {{{}, {.values = {1, 2, 3}}}, "holds 3 values"},
                                                                    {{{}, {.bits = 8}}, "16-bit"},
                                                                    {{{}, {.pixelVr = DicomVr::OB}}, "byte[]"},
                                                                    {{{}, {.samples = 3}}, "Colour"},
                                                                    {{{}, {.frames = "2"}}, "Multi-frame"},
                                                                    {{{}, {.columns = 4, .rows = 1}}, "differ in size"},
                                                                    {{{}, {.representation = 2}}, "no pixels"},
                                                                    {{{.spacing = "0.5"}, {}}, "pixel spacing"}};
    for (const auto& [slices, reason] : cases)
        EXPECT_THAT([&] { Build(slices); }, ThrowsMessage<std::exception>(HasSubstr(reason)));
}

TEST(DicomVolume, ItsTextureSpansTheRangeOfValuesWhateverTheMinimum) {
    const std::pair<std::vector<int>, std::vector<int>> cases[] = {{{100, 150, 300, 300}, {0, 64, 255, 255}},
                                                                   {{7, 7, 7, 7}, {0, 0, 0, 0}}};
    for (const auto& [values, shares] : cases) {
        const TestSlice slice{.columns = 2, .rows = 2, .values = values};
        const auto voxels = std::make_shared<Dicom3dData>(Build({slice, slice}));
        const auto texture = VolumeRendering::VolumeDataset::CreateRawTexture(*voxels);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(texture->Pixel(i % 2, i / 2).r, shares[i]);
        EXPECT_EQ(VolumeRendering::VolumeDataset(voxels).ValueRange(), Vec2(values.front(), values.back()));
    }
}

TEST(DicomVolume, HalvingRoundsToEvenAndKeepsOddEdges) {
    const TestSlice slice{.columns = 3, .rows = 3, .values = {1, 2, 3, 3, 4, 4, 10, 20, 90}};
    const TestSlice last{.columns = 3, .rows = 3, .values = std::vector(9, 7)};
    const auto half = Build({slice, slice, last}, 2);
    EXPECT_THAT(WordsOf(half), ElementsAre(2, 4, 15, 90, 7, 7, 7, 7));
    EXPECT_THAT(std::tie(half.columns, half.rows, half.count, half.height), FieldsAre(2, 2, 2, 5.f));
    EXPECT_THAT(half.pixelSpacing, ElementsAre(Decimal{1}, Decimal{15, 1}));
    EXPECT_EQ(Build({slice, slice, last}, 4).count, 1);
    EXPECT_THROW(Build({slice, slice}, 3), std::invalid_argument);
}

TEST(DicomVolume, SurvivesItsByteFormAndDamagedBytesAreRefused) {
    const TarvikDicom3dDataSerializer serializer;
    const auto volume = Build({{.spacing = "0.703125\\1", .values = {-5, 0, 1, 2}}, {}});
    const auto bytes = serializer.Serialize(volume);
    const auto fields = [](IDicom3dData& v) {
        return std::tuple(v.seriesId, v.protocolName, WordsOf(v), v.dataOffset, v.minValue, v.maxValue, v.columns,
                          v.rows, v.count, v.height, v.pixelSpacing, v.modality);
    };
    EXPECT_TRUE(fields(serializer.Deserialize(bytes)) == fields(volume));
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(serializer.Deserialize(std::span(bytes).first(size)), DicomError) << size;
}

TEST(DicomVolume, InstanceIdsAreFreshGuids) {
    const GuidDicomInstanceIdFactory factory;
    EXPECT_THAT(factory.Create(),
                AllOf(MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"), Ne(factory.Create())));
}

TEST(SeriesImport, ABadSeriesDoesNotHideAGoodOne) {
    const Testing::TemporaryFolder folder;
    const DicomReader reader;
    TestSlice{.series = "bad", .bits = 8}.Write(folder / "a");
    Testing::ExpectError("16-bit");
    EXPECT_THAT([&] { SeriesImport::LoadFirstSeries(reader, folder.Path()); },
                ThrowsMessage<DicomError>(HasSubstr("16-bit")));

    for (int i = 0; i < 7; ++i) // Each slice's width tells which one a thumbnail shows.
        TestSlice{.position = "0\\0\\" + std::to_string(i),
                  .columns = std::uint16_t(7 - i),
                  .rows = 1,
                  .values = std::vector(7 - i, 0)}
            .Write(folder / ("b" + std::to_string(i)));
    const auto listing = SeriesImport::ListSeries(reader, folder.Path(), "1.1");
    ASSERT_EQ(listing.series.size(), 1u);
    EXPECT_EQ(listing.problems.size(), 1u);
    std::vector<int> shown;
    for (const auto& thumbnail : listing.series[0].thumbnails) shown.push_back(thumbnail.columns - 1);
    EXPECT_THAT(shown, ElementsAre(0, 1, 2, 3, 4, 6));
}

} // namespace
