/*
 * Unpacks archives of DICOM scans into temporary folders, loads them through the reader and
 * SeriesImport, and compares the volumes with known figures. Real scans are loaded as they come
 * and again after dcmconv has rewritten them, and both must give the same summary line. The rest
 * reads odd files one by one, probes a sample chest at three points and names the series of sample
 * archives. The RealScans tests skip themselves when their data are absent.
 */
#include "dicom/reader/dicom_error.h"
#include "dicom/volume/series_import.h"
#include "support/test_support.h"

#include <fmt/format.h>
#include <zip.h>

#include <fstream>

namespace {

using namespace Tarvik::Dicom::Reader::Model;
using namespace Dicom::Scene;
using Engine::Path;
namespace fs = std::filesystem;

/// Gives the folder that the archive holds.
Path Unzip(const Path& path, const Testing::TemporaryFolder& target) {
    // zip_discard closes the archive without writing anything back; unique_ptr does not call it
    // when zip_open gave null.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, nullptr),
                                                                 zip_discard);
    if (!archive) throw Engine::FileError(path, "cannot be opened");
    zip_stat_t entry;
    for (zip_uint64_t i = 0; zip_stat_index(archive.get(), i, 0, &entry) == 0; ++i) {
        std::string bytes(entry.size, '\0');
        zip_file_t* file = zip_fopen_index(archive.get(), i, 0);
        zip_fread(file, bytes.data(), bytes.size());
        zip_fclose(file);
        fs::create_directories((target / entry.name).parent_path());
        std::ofstream(target / entry.name, std::ios::binary) << bytes;
    }
    // The archive has to hold a folder of its own name: ct_head.zip gives target/ct_head.
    return target / path.stem();
}

// Adds the offset once for all voxels: words 0 and 5 with an offset of -10 give -20 + 5 = -15, the
// same as -10 and -5. The sum lets a change in a single voxel show, and needs 64 bits: that of the
// head CT is below -9 billion.
std::string Summary(IDicom3dData& volume) {
    const std::uint16_t* words = volume.pixelData.Words().data();
    const std::int64_t count = std::ssize(volume.pixelData.Words());
    std::int64_t sum = volume.dataOffset * count;
    for (std::int64_t i = 0; i < count; ++i) sum += words[i];
    return fmt::format("{}x{}x{}, {} to {}, sum {}", volume.columns, volume.rows, volume.count,
                       volume.minValue + volume.dataOffset, volume.maxValue + volume.dataOffset, sum);
}

// Has to give void, since GTEST_SKIP and ASSERT_EQ return from it. They leave this function only,
// not the test that calls it.
void ExpectInEverySyntax(const char* archive, std::initializer_list<const char*> conversions, const char* summary) {
    const auto shared = Testing::SharedData("dicom");
    if (!shared) GTEST_SKIP() << "The real scans are not there.";
    const Testing::TemporaryFolder temporary;
    const Path folder = Unzip(*shared / archive, temporary);
    EXPECT_EQ(Summary(SeriesImport::LoadFirstSeries({}, folder)), summary);
    for (const char* option : conversions) {
        const Path converted = temporary / option;
        fs::create_directory(converted);
        // Runs up to four dcmconv at once, one for each name in the folder. xargs ends the pipe
        // and exits with a nonzero status if one of them fails, so the assertion below sees it.
        const auto command = fmt::format("cd '{}' && ls | xargs -P4 -I@ dcmconv -q {} @ '{}/@'", folder.string(),
                                         option, converted.string());
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(Summary(SeriesImport::LoadFirstSeries({}, converted)), summary) << option;
    }
}

TEST(RealScans, TheCtReadsTheSameInEverySyntax) {
    // Its gantry was tilted by 18.5 degrees, and its slices lie 4 and then 7 mm apart: on an even grid the stack grows
    // 99 rows for the shear, and 37 slices of 4 mm span its 143 mm.
    ExpectInEverySyntax("ct_head.zip", {"+ti", "+tb"}, "512x611x37, -1500 to 2121, sum -9372247748");
}

TEST(RealScans, TheMrReadsTheSameInEverySyntax) {
    ExpectInEverySyntax("mr_head.zip", {"+te", "+tb"}, "274x384x384, 0 to 278, sum 445196399");
}

TEST(RealScans, OddFilesAreReadOrRefused) {
    const Path data = "/usr/lib/python3/dist-packages/pydicom/data";
    if (!fs::exists(data)) GTEST_SKIP() << "python3-pydicom is not installed.";
    const DicomReader reader;
    std::map<std::string, Pixels> images;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const auto file = reader.TryReadDicomFile(entry.path());
        try {
            // Images are kept by bare file name; should two subfolders share a name, emplace keeps
            // the first.
            if (const auto pixels = file && file->ContainsImage() ? file->GetPixelData() : std::nullopt)
                images.emplace(entry.path().filename(), *pixels);
        } catch (const DicomError&) { // A refusal is a fine answer; the lists below say for which.
        }
    }
    for (const char* same : {"MR_small_implicit.dcm", "MR_small_bigendian.dcm", "MR_small_padded.dcm"})
        EXPECT_TRUE(images.at(same) == images.at("MR_small.dcm")) << same;
    for (const char* refused : {"MR_truncated.dcm", "MR_small_RLE.dcm", "rtdose.dcm", "SC_rgb_small_odd.dcm"})
        EXPECT_FALSE(images.contains(refused)) << refused;
}

TEST(SampleScans, TheChestHasItsTissuesWhereTheyBelong) {
    const Testing::TemporaryFolder temporary;
    const auto chest =
        SeriesImport::LoadFirstSeries({}, Unzip(Engine::Folders::Share() / "samples/Chest-CT.zip", temporary));
    // Takes millimetres from the middle of the volume toward the patient's left, back and head.
    // Slices run from the top down, hence the minus: 30 mm below the middle of a 300 mm stack of
    // 100 slices gives 0.5 + 0.1, slice 60.
    const auto at = [&](float left, float back, float up) {
        const float spacing = float(chest.pixelSpacing[0].ToDouble());
        const int column = chest.columns / 2 + int(left / spacing), row = chest.rows / 2 + int(back / spacing);
        return chest.Slice(int((0.5f - up / chest.height) * chest.count))[row * chest.columns + column] +
               chest.dataOffset;
    };
    EXPECT_LT(at(-50, -40, -30), -700) << "lung on the right";
    EXPECT_GT(at(50, -40, -30), 50) << "heart on the left";
    EXPECT_GT(at(0, 55, 0), 300) << "spine";
}

TEST(SampleScans, EverySeriesGivesAVolume) {
    const Testing::TemporaryFolder temporary;
    const DicomReader reader;
    // A comma ends each series and a semicolon each study, so the string checks the grouping and
    // the order too.
    std::string found;
    for (const char* archive : {"Head-MR.zip", "Two-Studies.zip"}) {
        const Path folder = Unzip(Engine::Folders::Share() / "samples" / archive, temporary);
        for (const auto& study : reader.GetDicomStudies(folder)) {
            for (const auto& series : SeriesImport::ListSeries(reader, folder, study).series)
                found += SeriesImport::BuildVolume(series.files).protocolName.value() + ",";
            found += ";";
        }
    }
    EXPECT_EQ(found, "Head MR T1,;Chest CT,;Head MR T1,Head MR T2,;");
}

} // namespace
