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

const Bench::Suite suite("dicom", [](Bench::Suite::Arguments arguments) {
    if (arguments.empty())
        Measure(SampleFolder().path, false);
    else
        Measure(arguments.front(), true);
});

} // namespace
