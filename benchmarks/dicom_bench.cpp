#include "dicom/reader/dicom_element_tag.h"
#include "dicom/samples/dicom_writer.h"
#include "dicom/samples/sample_scans.h"
#include "dicom/volume/series_import.h"
#include "suite.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>
#include <numeric>

namespace {

using namespace Dicom::Scene;
namespace fs = std::filesystem;

constexpr int Runs = 9;

/// The most memory that this process has held.
double PeakBytes() {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;)
        if (word == "VmHWM:") status >> kilobytes;
    return kilobytes * 1024;
}

/// The peak says nothing in a process that has run other suites.
void ReportContent(IDicom3dData& volume, bool alone) {
    const auto words = volume.pixelData.Words();
    const std::int64_t sum = std::accumulate(words.begin(), words.end(), volume.dataOffset * std::ssize(words));
    Bench::Report("dicom.columns", volume.columns);
    Bench::Report("dicom.rows", volume.rows);
    Bench::Report("dicom.slices", volume.count);
    Bench::Report("dicom.min", volume.minValue + volume.dataOffset);
    Bench::Report("dicom.max", volume.maxValue + volume.dataOffset);
    Bench::Report("dicom.sum", double(sum));
    if (alone) Bench::Report("dicom.peak_vs_voxels", PeakBytes() / double(words.size_bytes()));
}

void Measure(const fs::path& folder, bool alone) {
    const SeriesImport::DicomReader reader;
    ReportContent(SeriesImport::LoadFirstSeries(reader, folder), alone);

    const double loading = Bench::MedianMs(Runs, [&] { SeriesImport::LoadFirstSeries(reader, folder); });
    const double reading = Bench::MedianMs(Runs, [&] {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) Engine::ReadBytes(entry.path());
    });
    Bench::Report("dicom.ms", loading);
    Bench::Report("dicom.vs_read", loading / reading);
}

/// The sample chest CT, on disk for as long as this lives.
struct SampleFolder {
    const fs::path path = Engine::NextFreePath(fs::temp_directory_path() / fmt::format("osmira-bench-{}", ::getpid()));

    SampleFolder() {
        for (const auto& file : Dicom::Samples::ChestCt()) Engine::ReplaceFile(path / file.name, file.content);
    }
    ~SampleFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

/// 3,000 small slices of one study, in `seriesCount` series, on disk for as long as this lives.
struct ManySlices {
    const fs::path path = Engine::NextFreePath(fs::temp_directory_path() / fmt::format("osmira-slices-{}", ::getpid()));

    explicit ManySlices(int seriesCount) {
        fs::create_directories(path);
        using namespace Tarvik::Dicom::Reader::Model;
        constexpr int Slices = 3000, Side = 16;
        const std::vector<std::uint16_t> pixels(Side * Side, 100);
        for (int i = 0; i < Slices; ++i) {
            const int series = i % seriesCount, slice = i / seriesCount;
            ::Dicom::Samples::DicomWriter writer(DicomTransferSyntax::LittleEndianExplicitVr);
            writer.Text(Tags::Modality, DicomVr::CS, "MR")
                .Text(Tags::StudyInstanceUID, DicomVr::UI, "1.2.3")
                .Text(Tags::SeriesInstanceUID, DicomVr::UI, fmt::format("1.2.3.{}", series))
                .Text(Tags::ImagePositionPatient, DicomVr::DS, fmt::format("0\\0\\{}", slice))
                .Word(Tags::SamplesPerPixel, 1)
                .Word(Tags::Rows, Side)
                .Word(Tags::Columns, Side)
                .Text(Tags::PixelSpacing, DicomVr::DS, "1\\1")
                .Word(Tags::BitsAllocated, 16)
                .Word(Tags::BitsStored, 16)
                .Word(Tags::HighBit, 15)
                .Word(Tags::PixelRepresentation, 0);
            std::ofstream(path / fmt::format("{:04}.dcm", i), std::ios::binary)
                << writer.Words(Tags::PixelData, DicomVr::OW, pixels).File();
        }
    }
    ~ManySlices() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

/// A folder is read once however many series it holds.
void MeasureListing() {
    const SeriesImport::DicomReader reader;
    const auto listing = [&](int seriesCount) {
        const ManySlices folder(seriesCount);
        return Bench::MedianMs(3, [&] { SeriesImport::ListSeries(reader, folder.path, "1.2.3"); });
    };
    const double one = listing(1);
    Bench::Report("dicom.listing_ms", one);
    Bench::Report("dicom.listing_100_vs_1", listing(100) / one);
}

const Bench::Suite suite("dicom", [](Bench::Suite::Arguments arguments) {
    if (arguments.empty()) {
        Measure(SampleFolder().path, false);
        MeasureListing();
    } else {
        Measure(arguments.front(), true);
    }
});

} // namespace
