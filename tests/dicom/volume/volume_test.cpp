/*
 * Checks the way from DICOM slices to a volume: geometry, value range, halving, byte form, and the
 * listing of a folder's series with reasons for what is refused. Build and Stack make volumes from
 * slices in memory, Build in the order given and Stack sorted by position. The later tests write
 * files to temporary folders and go through DicomReader and SeriesImport, as an import does.
 * Reasons are compared by parts of their text or by translation key, so a changed message or key
 * shows up here.
 */
#include "dicom/reader/dicom_error.h"
#include "dicom/rendering/volume_dataset.h"
#include "dicom/test_slice.h"
#include "dicom/volume/dicom_3d_data_serializer.h"
#include "dicom/volume/dicom_instance_id_factory.h"
#include "dicom/volume/series_import.h"
#include "engine/render/texture.h"
#include "foundation/localization/translator.h"
#include "support/test_support.h"

using namespace Engine;

namespace {

using namespace DicomTesting;
using namespace Dicom::Scene;
using namespace testing;

// Replaces the position of each slice, setting them 2.5 mm apart in the order given. Nothing is
// sorted, so the first slice passed is the first of the volume.
Dicom3dData Build(std::vector<TestSlice> slices, int factor = 1, const SliceProgress& progress = {}) {
    DicomFiles files;
    for (auto& slice : slices) {
        slice.position = "0\\0\\" + std::to_string(files.size() * 2.5);
        files.push_back(slice.Read());
    }
    return SeriesImport::BuildVolume(files, factor, progress);
}

// Widened to int, so the words can be compared with plain number lists.
std::vector<int> WordsOf(IDicom3dData& volume) {
    return {volume.pixelData.Words().begin(), volume.pixelData.Words().end()};
}

/// Axial MR slices of 2 x 2 pixels of a millimetre, each at its position and holding its value and the three after it,
/// in the reader's order.
Dicom3dData Stack(const std::vector<std::pair<std::string, int>>& slices) {
    DicomFiles files;
    for (const auto& [position, value] : slices)
        files.push_back(TestSlice{.modality = "MR",
                                  .position = position,
                                  .spacing = "1\\1",
                                  .orientation = "1\\0\\0\\0\\1\\0",
                                  .values = {value, value + 1, value + 2, value + 3}}
                            .Read());
    // Sorting puts the highest slice first, which is why the expected values below run from the
    // top down.
    Series::SortSlices(files);
    return SeriesImport::BuildVolume(files);
}

/// The first word of each slice.
std::vector<int> Firsts(IDicom3dData& volume) {
    std::vector<int> firsts;
    for (int i = 0; i < volume.count; ++i) firsts.push_back(volume.Slice(i).front());
    return firsts;
}

TEST(DicomGeometry, UnevenSlicesComeOnAnEvenGridAndEvenOnesStayAsTheyAre) {
    // 4 mm apart, and then 8: the last gap is filled from its two sides.
    const auto uneven = Stack({{"0\\0\\0", 100}, {"0\\0\\4", 200}, {"0\\0\\8", 300}, {"0\\0\\16", 500}});
    // The grid takes the smaller distance of 4 mm, so a slice appears at 12 mm with the mean of
    // 300 and 500. The height of 16 reaches from the first slice to the last and does not count a
    // slice's own depth.
    EXPECT_THAT(std::tie(uneven.columns, uneven.rows, uneven.count, uneven.height), FieldsAre(2, 2, 5, 16.f));
    EXPECT_THAT(Firsts(uneven), ElementsAre(500, 400, 300, 200, 100));

    // Distances of 4.2 mm are not exact in binary. Such tiny differences must not count as uneven,
    // or the pixels would be interpolated.
    const auto even = Stack({{"0\\0\\0", 7}, {"0\\0\\4.2", 9}, {"0\\0\\8.4", 11}});
    EXPECT_THAT(std::tie(even.count, even.height), FieldsAre(3, FloatNear(8.4f, 1e-4f)));
    EXPECT_THAT(WordsOf(even), ElementsAre(11, 12, 13, 14, 9, 10, 11, 12, 7, 8, 9, 10));
}

TEST(DicomGeometry, ATiltedGantrysSlicesAreShiftedBackIntoLine) {
    // Each slice lies a millimetre further down the columns than the one below it: a shear, which the grid undoes by
    // growing two rows, where a slice that does not reach takes the lowest value.
    const auto tilted = Stack({{"0\\0\\0", 10}, {"0\\1\\1", 20}, {"0\\2\\2", 30}});
    EXPECT_THAT(std::tie(tilted.columns, tilted.rows, tilted.count, tilted.height), FieldsAre(2, 4, 3, 2.f));
    EXPECT_THAT(WordsOf(tilted), ElementsAre(10, 10, 10, 10, 30, 31, 32, 33,   // top: z = 2, shifted most
                                             10, 10, 20, 21, 22, 23, 10, 10,   // middle
                                             10, 11, 12, 13, 10, 10, 10, 10)); // bottom: z = 0
}

TEST(DicomGeometry, SlicesInOnePlaceGiveNoVolumeAndSaySo) {
    // One doubled position is enough for a refusal, even if another slice lies apart and the two
    // hold the same pixels.
    const std::pair<std::vector<std::pair<std::string, int>>, const char*> cases[] = {
        {{{"0\\0\\0", 1}, {"0\\0\\0", 2}, {"0\\0\\0", 3}}, "All slices of the series lie in the same place"},
        {{{"0\\0\\0", 1}, {"0\\0\\2", 2}, {"0\\0\\2", 2}}, "Two slices of the series lie in the same place"},
        {{{"0\\0\\0", 1}}, "a volume needs two or more"}};
    for (const auto& [slices, reason] : cases)
        EXPECT_THAT([&] { Stack(slices); }, ThrowsMessage<DicomError>(HasSubstr(reason)));
}

TEST(DicomGeometry, TheBoxIsAsDeepAsItsSlicesEachOneDeepAsTheyLieApart) {
    // A gantry tilted by 18.5 degrees: the table moves 4 mm from slice to slice, and the slices stand at the tilt.
    const float tilt = glm::radians(18.5f);
    const std::string tilted = fmt::format("1\\0\\0\\0\\{}\\{}", std::cos(tilt), std::sin(tilt));
    const auto stack = [](int count, float apart, const std::string& orientation, int factor = 1) {
        DicomFiles files;
        for (int i = 0; i < count; ++i)
            files.push_back(
                TestSlice{.position = fmt::format("0\\0\\{}", i * apart), .spacing = "1\\1", .orientation = orientation}
                    .Read());
        Series::SortSlices(files);
        return std::make_shared<Dicom3dData>(SeriesImport::BuildVolume(files, factor));
    };
    // The depth is the number of slices times their distance, so two slices 2 mm apart are 4 mm
    // deep. Halving leaves 14 of 28 slices, each standing for 10 mm, and the 140 mm stay. The
    // tilted slices lie 4 * cos(18.5°), about 3.79 mm, apart along their normal, which makes about
    // 140.35 mm for 37 of them.
    const std::tuple<std::shared_ptr<Dicom3dData>, int, float> cases[] = {
        {stack(2, 2, ""), 2, 4},
        {stack(28, 5, "1\\0\\0\\0\\1\\0"), 28, 140},
        {stack(28, 5, "1\\0\\0\\0\\1\\0", 2), 14, 140},
        {stack(37, 4, tilted), 37, 37 * 4 * std::cos(tilt)}};
    for (const auto& [volume, count, depth] : cases) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(volume->count, count);
        EXPECT_NEAR(VolumeRendering::VolumeDataset(volume).Extent().z, depth, 1e-3f);
    }
    // Straightened, the tilted slices are sheared back into line over rows that reach as far as they lie aside.
    EXPECT_EQ(std::get<0>(cases[3])->rows, 2 + int(std::ceil(36 * 4 * std::sin(tilt))));
}

TEST(DicomGeometry, AVolumeLargerThanTheDeviceHoldsIsHalvedUntilItFits) {
    const TestSlice wide{.columns = 5, .rows = 1, .values = {1, 2, 3, 4, 5}};
    const auto volume = Build({wide, wide});
    // No value means that the volume already fits and can be used as it is.
    EXPECT_EQ(Dicom3dDataExtensions::HalveToFit(volume, 5), std::nullopt);
    // The width goes from 5 to 3 to 2, as an odd edge is kept, while the two slices become one and
    // the single row stays.
    const auto fitted = Dicom3dDataExtensions::HalveToFit(volume, 2);
    ASSERT_TRUE(fitted);
    EXPECT_THAT(std::tie(fitted->columns, fitted->rows, fitted->count), FieldsAre(2, 1, 1));
}

TEST(DicomVolume, LiftsNegativeValuesAndKeepsOthers) {
    std::vector<int> reports;
    const auto ct =
        Build({{.values = {-1024, 0, 1, 2}}, {.values = {3071, 0, 0, 0}}}, 1, [&](int i) { reports.push_back(i); });
    // The lowest value, -1024, is moved to 0 and the rest by the same amount, so 3071 becomes
    // 4095. The offset keeps the shift, and the minimum and maximum are those of the moved values.
    EXPECT_THAT(WordsOf(ct), ElementsAre(0, 1024, 1025, 1026, 4095, 1024, 1024, 1024));
    EXPECT_THAT(std::tie(ct.dataOffset, ct.minValue, ct.maxValue, ct.height), FieldsAre(-1024, 0, 4095, 2.5f));
    // Progress is reported once for each slice, with its index counted from zero.
    EXPECT_THAT(reports, ElementsAre(0, 1));

    // A minimum above zero is left alone, so 10 stays 10 and the offset is 0.
    const auto mr =
        Build({{.modality = "MR", .values = {10, 60000, 11, 12}}, {.modality = "MR", .values = {20, 20, 20, 20}}});
    EXPECT_THAT(std::tie(mr.dataOffset, mr.minValue, mr.maxValue), FieldsAre(0, 10, 60000));
}

TEST(DicomVolume, SaysWhyASeriesIsRefused) {
    // From the third case on, a good slice stands before the faulty one, so a check of the first
    // slice alone would not do. The slice of 4 x 1 has as many pixels as one of 2 x 2 and is
    // refused for its shape.
    const std::pair<std::vector<TestSlice>, const char*> cases[] = {{{}, "cannot be empty"},
                                                                    {{TestSlice{}}, "a volume needs two or more"},
                                                                    {{{}, {.values = {1, 2, 3}}}, "holds 3 values"},
                                                                    {{{}, {.bits = 8}}, "16-bit"},
                                                                    {{{}, {.pixelVr = DicomVr::OB}}, "byte[]"},
                                                                    {{{}, {.samples = 3}}, "Colour"},
                                                                    {{{}, {.frames = "2"}}, "Multi-frame"},
                                                                    {{{}, {.columns = 4, .rows = 1}}, "differ in size"},
                                                                    {{{}, {.representation = 2}}, "no pixels"}};
    for (const auto& [slices, reason] : cases)
        EXPECT_THAT([&] { Build(slices); }, ThrowsMessage<std::exception>(HasSubstr(reason)));
}

TEST(DicomVolume, ASecondaryCaptureWithoutAPixelSizeIsBuiltAndKeepsItsSizeUnknown) {
    const TarvikDicom3dDataSerializer serializer;
    // A missing spacing, one with a single number, and one with a zero or a negative number all
    // count as unknown, and then both numbers become zero.
    for (const char* spacing : {"", "0.5", "0\\0.5", "-1\\1"}) {
        SCOPED_TRACE(spacing);
        const TestSlice capture{.modality = "OT", .spacing = spacing};
        const auto volume = std::make_shared<Dicom3dData>(Build({capture, capture, capture}));
        EXPECT_THAT(volume->pixelSpacing, ElementsAre(Decimal{}, Decimal{}));
        // Width and height are unknown and stay 0, while the depth is still known from the
        // positions: 3 slices of 2.5 mm.
        EXPECT_EQ(VolumeRendering::VolumeDataset(volume).Extent(), Vec3(0, 0, 7.5f));
        EXPECT_EQ(serializer.Deserialize(serializer.Serialize(*volume)).pixelSpacing, volume->pixelSpacing);
    }
    // Unknown pixels cannot be shifted by millimetres, so only the uneven distances are evened out.
    DicomFiles files;
    for (const char* position : {"0\\0\\0", "0\\1\\2", "0\\2\\4", "0\\4\\8"})
        files.push_back(TestSlice{.position = position, .spacing = "", .orientation = "1\\0\\0\\0\\1\\0"}.Read());
    Series::SortSlices(files);
    const auto uneven = SeriesImport::BuildVolume(files);
    // The slices also drift along y, yet the rows stay at 2. Their heights of 0, 2, 4 and 8 give
    // five slices 2 mm apart.
    EXPECT_THAT(std::tie(uneven.columns, uneven.rows, uneven.count, uneven.height), FieldsAre(2, 2, 5, 8.f));
}

TEST(DicomVolume, ItsTextureSpansTheRangeOfValuesWhateverTheMinimum) {
    // 150 lies a quarter of the way from 100 to 300, and a quarter of 255 rounds to 64. Where all
    // values are equal there is no range, and the share is 0.
    const std::pair<std::vector<int>, std::vector<int>> cases[] = {{{100, 150, 300, 300}, {0, 64, 255, 255}},
                                                                   {{7, 7, 7, 7}, {0, 0, 0, 0}}};
    for (const auto& [values, shares] : cases) {
        const TestSlice slice{.columns = 2, .rows = 2, .values = values};
        const auto voxels = std::make_shared<Dicom3dData>(Build({slice, slice}));
        const auto texture = VolumeRendering::VolumeDataset::CreateRawTexture(*voxels);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(texture->Pixel(i % 2, i / 2).r, shares[i]);
        // The first and last values are the minimum and maximum because each case lists its values
        // in rising order.
        EXPECT_EQ(VolumeRendering::VolumeDataset(voxels).ValueRange(), Vec2(values.front(), values.back()));
    }
}

TEST(DicomVolume, HalvingRoundsToEvenAndKeepsOddEdges) {
    const TestSlice slice{.columns = 3, .rows = 3, .values = {1, 2, 3, 3, 4, 4, 10, 20, 90}};
    const TestSlice last{.columns = 3, .rows = 3, .values = std::vector(9, 7)};
    const auto half = Build({slice, slice, last}, 2);
    // The first block holds 1, 2, 3 and 4 in both slices, and its mean of 2.5 rounds to 2. At the
    // right edge just 3 and 4 remain, and 3.5 rounds to 4. The corner of 90 has no neighbours and
    // stays, as does the third slice, which has no partner.
    EXPECT_THAT(WordsOf(half), ElementsAre(2, 4, 15, 90, 7, 7, 7, 7));
    EXPECT_THAT(std::tie(half.columns, half.rows, half.count, half.height), FieldsAre(2, 2, 2, 5.f));
    // The pixels grow with the halving, from 0.5 and 0.75 mm to 1 and 1.5 mm.
    EXPECT_THAT(half.pixelSpacing, ElementsAre(Decimal{1}, Decimal{15, 1}));
    EXPECT_EQ(Build({slice, slice, last}, 4).count, 1);
    // A factor of 3 is refused, where 1, 2 and 4 are taken.
    EXPECT_THROW(Build({slice, slice}, 3), std::invalid_argument);
}

TEST(DicomVolume, SurvivesItsByteFormAndDamagedBytesAreRefused) {
    const TarvikDicom3dDataSerializer serializer;
    // The negative pixel gives the volume an offset other than zero, so a lost offset would be
    // noticed on the way back.
    const auto volume = Build({{.spacing = "0.703125\\1", .values = {-5, 0, 1, 2}}, {}});
    const auto bytes = serializer.Serialize(volume);
    const auto fields = [](IDicom3dData& v) {
        return std::tuple(v.seriesId, v.protocolName, WordsOf(v), v.dataOffset, v.minValue, v.maxValue, v.columns,
                          v.rows, v.count, v.height, v.pixelSpacing, v.modality);
    };
    EXPECT_TRUE(fields(serializer.Deserialize(bytes)) == fields(volume));
    // Tries each shorter length, from nothing to one byte short, so a cut inside any field has to
    // be detected.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(serializer.Deserialize(std::span(bytes).first(size)), DicomError) << size;
}

TEST(DicomVolume, InstanceIdsAreFreshGuids) {
    const GuidDicomInstanceIdFactory factory;
    EXPECT_THAT(factory.Create(),
                AllOf(MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"), Ne(factory.Create())));
}

TEST(SeriesImport, SeriesAreNamedAsTheirFilesSayAndThoseThatGiveNoVolumeAreListedWithTheReason) {
    const Testing::TemporaryFolder folder;
    const DicomReader reader;
    // Writes two slices unless told otherwise, since a single one gives no volume, and numbers
    // both the positions and the file names.
    const auto write = [&](TestSlice slice, const std::string& name, int slices = 2) {
        for (int i = 0; i < slices; ++i) {
            slice.position = "0\\0\\" + std::to_string(i);
            slice.Write(folder / (name + std::to_string(i)));
        }
    };
    write({.series = "1", .description = "Axial T2", .protocol = "Head"}, "a");
    write({.series = "2", .protocol = "Head"}, "b");
    write({.modality = "MR", .series = "3", .date = "20240131"}, "c");
    write({.series = "4"}, "d", 1);
    write({.modality = "", .series = "1.2.840.5"}, "e");
    const auto listing = SeriesImport::ListSeries(reader, folder.Path(), "1.1");
    std::vector<std::string> names, refusals;
    for (const auto& series : listing.series) {
        names.push_back(series.name);
        refusals.push_back(series.refusal);
    }
    // The description names a series, or else the protocol, with the modality behind it. Without
    // either, the modality stands alone or with the date, and the series UID is the last resort.
    EXPECT_THAT(names, ElementsAre("Axial T2, CT", "Head, CT", "MR, 2024-01-31", "CT", "1.2.840.5"));
    // The series with one slice is still listed and carries its reason, while an empty reason
    // marks the others as usable.
    EXPECT_THAT(refusals, ElementsAre("", "", "", HasSubstr("1 slice"), ""));
}

TEST(SeriesImport, ARefusalNamesTheRealReason) {
    const Testing::TemporaryFolder folder;
    const DicomReader reader;
    // Colour and 8-bit files, each there twice and without a position.
    for (const char* name : {"a", "b"})
        TestSlice{.series = "colour", .position = "", .samples = 3}.Write(folder / name);
    for (const char* name : {"c", "d"}) TestSlice{.series = "grey", .position = "", .bits = 8}.Write(folder / name);
    // Without positions these slices could also be refused for their geometry, but that would hide
    // what really keeps them from being shown.
    EXPECT_THAT([&] { reader.TryReadDicomImageFiles(folder.Path(), "colour"); },
                ThrowsMessage<DicomError>(HasSubstr("Colour")));
    EXPECT_THAT([&] { reader.TryReadDicomImageFiles(folder.Path(), "grey"); },
                ThrowsMessage<DicomError>(HasSubstr("16-bit")));

    const Testing::TemporaryFolder compressed;
    const TestSlice jpeg{.syntax = {"1.2.840.10008.1.2.4.50", true, true}};
    jpeg.Write(compressed / "a");
    // A folder of compressed files gives no study at all, so the reason has to be asked for
    // separately. It names a tool that can unpack them.
    EXPECT_THAT(reader.GetDicomStudies(compressed.Path()), IsEmpty());
    EXPECT_THAT(reader.WhyNoStudy(compressed.Path())->what(), HasSubstr("dcmdjpeg"));
}

/// Why nothing in the folder is shown, as the import says it: for a folder without a study, or for its first study.
std::optional<DicomError> RefusalOf(const Path& folder) {
    const DicomReader reader;
    const auto studies = reader.GetDicomStudies(folder);
    if (studies.empty()) return reader.WhyNoStudy(folder);
    auto listing = SeriesImport::ListSeries(reader, folder, studies.front());
    // Empty if a series was found, and also if there is none but no problem was noted. Otherwise
    // the first problem speaks for the folder.
    if (!listing.series.empty() || listing.problems.empty()) return std::nullopt;
    return listing.problems.front();
}

TEST(SeriesImport, EveryKindOfFileThatIsNotReadIsToldWhyInOneSentenceInEveryLanguage) {
    struct Case {
        const char* kind;
        std::vector<TestSlice> files;
        const char* key;
        std::vector<std::string> arguments;
    };
    // Only the UID names a compression. The writer still puts out plain words, as the refusal must
    // come before any pixel is read.
    const auto syntax = [](std::string_view uid) { return DicomTransferSyntax{uid, true, true}; };
    // Two slices 1 mm apart, so neither a lack of slices nor a shared position can be the reason
    // found.
    const auto twice = [](TestSlice slice) {
        TestSlice other = slice;
        other.position = "0\\0\\1";
        return std::vector{slice, other};
    };
    const Case cases[] = {
        {"colour", twice({.samples = 3}), "Dicom_ColourImages", {}},
        {"palette", twice({.photometric = "PALETTE COLOR"}), "Dicom_Palette", {}},
        {"8-bit", twice({.bits = 8}), "Dicom_Bits", {"8"}},
        {"multi-frame", twice({.frames = "2"}), "Dicom_MultiFrame", {}},
        {"float", twice({.pixelVr = DicomVr::OF, .pixelTag = Tags::FloatPixelData}), "Dicom_Float", {}},
        {"no file meta", twice({.header = false}), "Dicom_NoHeader", {}},
        {"JPEG",
         twice({.syntax = syntax("1.2.840.10008.1.2.4.70")}),
         "Dicom_Compressed",
         {"JPEG", "dcmdjpeg", "dcmtk"}},
        {"JPEG-LS colour",
         twice({.syntax = syntax("1.2.840.10008.1.2.4.80"), .samples = 3}),
         "Dicom_Compressed",
         {"JPEG-LS", "dcmdjpls", "dcmtk"}},
        {"JPEG 2000",
         twice({.syntax = syntax("1.2.840.10008.1.2.4.91")}),
         "Dicom_Compressed",
         {"JPEG 2000", "gdcmconv --raw", "libgdcm-tools"}},
        {"RLE", twice({.syntax = syntax("1.2.840.10008.1.2.5")}), "Dicom_Compressed", {"RLE", "dcmdrle", "dcmtk"}},
        {"deflated",
         twice({.syntax = syntax("1.2.840.10008.1.2.1.99")}),
         "Dicom_Compressed",
         {"deflate", "dcmconv +te", "dcmtk"}},
        {"video",
         twice({.syntax = syntax("1.2.840.10008.1.2.4.102")}),
         "Dicom_CompressedNoTool",
         {"MPEG or HEVC video"}}};
    // The texts of all languages are loaded once and serve each case below.
    const auto texts = [] {
        std::vector<Localization::Translator::Dictionary> texts;
        for (const auto language : Localization::AllLanguages)
            texts.push_back(
                Localization::Translator::LoadLocalizedTextStatic(OsmiraTranslations::Interface(), {}, language));
        return texts;
    }();
    const auto expectSentences = [&](const DicomError& refusal) {
        std::set<std::string> sentences;
        for (const auto& text : texts) {
            const auto found = text.find(Localization::Translator::NormalizeKey(refusal.key));
            // Inside a lambda this leaves the lambda alone, so the remaining cases still run.
            ASSERT_NE(found, text.end()) << refusal.key;
            const std::string sentence =
                Localization::Translator::ReplaceVars(refusal.key, found->second, refusal.arguments);
            // A brace left over would mean that the refusal carries too few arguments for the
            // placeholders of its text.
            EXPECT_THAT(sentence, Not(HasSubstr("{"))) << sentence;
            sentences.insert(sentence);
        }
        // Equal sentences fall together in the set, so a text that was copied instead of
        // translated makes it smaller than the number of languages.
        EXPECT_EQ(sentences.size(), texts.size()) << refusal.key << " is not in every language";
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Testing::TemporaryFolder folder;
        for (int i = 0; const TestSlice& file : c.files) file.Write(folder / fmt::format("{}.dcm", i++));
        const auto refusal = RefusalOf(folder.Path());
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->key, c.key) << refusal->what();
        EXPECT_EQ(refusal->arguments, c.arguments);
        expectSentences(*refusal);
    }
    Testing::ExpectError("is left out");

    // A disc's folder: its index beside the folders of its series.
    const Testing::TemporaryFolder disc;
    // The index names neither study nor series, and the slices lie deeper than the scan goes. The
    // refusal therefore has to point to the folder that holds them.
    TestSlice{.study = "", .series = ""}.Write(disc / "DICOMDIR");
    std::filesystem::create_directories(disc / "DICOM/ST000/SE000");
    for (int i = 0; const TestSlice& file : twice({})) file.Write(disc / fmt::format("DICOM/ST000/SE000/IM{}", i++));
    const auto refusal = RefusalOf(disc.Path());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->key, "Dicom_Disc");
    EXPECT_EQ(refusal->arguments, std::vector<std::string>{"DICOM/ST000/SE000"});
    expectSentences(*refusal);
}

TEST(SeriesImport, ABadSeriesDoesNotHideAGoodOne) {
    const Testing::TemporaryFolder folder;
    const DicomReader reader;
    // Its name sorts before those of the good slices, so the bad series is met first.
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
    // Slices of different widths give no volume, yet their series is listed, and the bad one goes
    // to the problems.
    const auto listing = SeriesImport::ListSeries(reader, folder.Path(), "1.1");
    ASSERT_EQ(listing.series.size(), 1u);
    EXPECT_EQ(listing.problems.size(), 1u);
    std::vector<int> shown;
    // The slice at height i is 7 - i wide and the highest comes first, so the width less one is
    // the slice's index from the top.
    for (const auto& thumbnail : listing.series[0].thumbnails) shown.push_back(thumbnail.columns - 1);
    // Six of the seven slices are shown, spread from first to last: steps of 6 / 5 give 0, 1.2,
    // 2.4, 3.6, 4.8 and 6, cut to whole numbers.
    EXPECT_THAT(shown, ElementsAre(0, 1, 2, 3, 4, 6));
}

} // namespace
