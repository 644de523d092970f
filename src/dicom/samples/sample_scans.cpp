/*
 * Renders the phantoms into slices, encodes them as DICOM files and packs these into zip archives.
 * Chest and Head describe a scan, FilesOf spreads its slices over the workers, and Encode builds
 * one file around the pixels from Render. A slice depends only on its scan and number, noise
 * included, so the output is the same however the work is divided.
 */
#include "dicom/samples/sample_scans.h"

#include "dicom/samples/dicom_writer.h"
#include "dicom/samples/phantoms.h"
#include "engine/core/workers.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <random>

namespace Dicom::Samples {
namespace {

using namespace Tarvik::Dicom::Reader::Model;

constexpr std::string_view UidRoot = "2.25.184062735519473820165490327718";
constexpr int CtIntercept = -1024;

// Chest and Head fill this by position, so the order of the fields matters.
struct Scan {
    float (*phantom)(float, float, float);
    bool isCt;
    std::string_view protocol;
    int study, series;
    /// Pixels along each side, and slices. Fifty is what the viewer takes at full resolution.
    int size, slices = 50;
    /// Millimetres.
    float width, height;

    float Spacing() const { return width / size; }
    // The centre of the first pixel, not its edge: 256 pixels over 360 mm are 1.40625 mm wide, so
    // it lies at -179.297 and the grid is centred on 0.
    float Corner() const { return (Spacing() - width) / 2; }
    // The first and last slices lie on the two ends, so 50 slices over 294 mm are 6 mm apart.
    // There must be at least two.
    float Step() const { return height / (slices - 1); }
    float Z(int slice) const { return slice * Step() - height / 2; }
};

std::vector<std::uint16_t> Render(const Scan& scan, int slice) {
    // This generator treats a seed of 0 as 1, so without the addition the first two slices would
    // share their noise.
    std::minstd_rand noise(slice + 1);
    std::vector<std::uint16_t> words(scan.size * scan.size);
    const float spacing = scan.Spacing(), corner = scan.Corner(), z = scan.Z(slice);
    // Pixels are stored unsigned, so Hounsfield units are raised by 1024: air at -1000 becomes 24,
    // and metal at 2000 becomes 3024, within the 12 bits declared in Encode.
    const float shift = scan.isCt ? -CtIntercept : 0;
    for (int i = 0; auto& word : words) {
        const int column = i % scan.size, row = i / scan.size;
        const float value = scan.phantom(corner + float(column) * spacing, corner + float(row) * spacing, z) + shift;
        const bool inBody = value > 30;
        // The noise runs from -6 to 6 and is added only above 30, so the sum cannot fall below
        // zero and wrap around. Air in a CT, at 24, stays even.
        word = std::uint16_t(std::max(value, 0.f) + (inBody ? int(noise() % 13) - 6 : 0));
        ++i;
    }
    return words;
}

std::string Encode(const Scan& scan, int slice) {
    using enum DicomVr;
    // Slices of one series must share these two, since they are what ties the files together.
    // Series 2 of study 4 ends in .4.2, and its first slice in .4.2.1.
    const std::string study = fmt::format("{}.{}", UidRoot, scan.study),
                      series = fmt::format("{}.{}", study, scan.series);
    const std::string instance = fmt::format("{}.{}", series, slice + 1);
    const std::string_view sopClass = scan.isCt ? "1.2.840.10008.5.1.4.1.1.2" : "1.2.840.10008.5.1.4.1.1.4";

    DicomWriter writer(scan.isCt ? DicomTransferSyntax::LittleEndianExplicitVr
                                 : DicomTransferSyntax::LittleEndianImplicitVr);
    // DICOM wants ascending tags and the writer keeps the order given, so a new element has to go
    // in its place.
    writer.Text({0x0008, 0x0016}, UI, sopClass)
        .Text({0x0008, 0x0018}, UI, instance)
        .Text(Tags::Modality, CS, scan.isCt ? "CT" : "MR")
        .Text({0x0008, 0x1030}, LO, scan.isCt ? "Chest phantom" : "Head phantom")
        .Text({0x0010, 0x0010}, PN, "Phantom^Osmira")
        .Text({0x0018, 0x0050}, DS, fmt::format("{:.4f}", scan.Step()))
        .Text(Tags::ProtocolName, LO, scan.protocol)
        .Text(Tags::StudyInstanceUID, UI, study)
        .Text(Tags::SeriesInstanceUID, UI, series)
        .Text({0x0020, 0x0013}, IS, std::to_string(slice + 1))
        .Text(Tags::ImagePositionPatient, DS, fmt::format("{0:.4f}\\{0:.4f}\\{1:.4f}", scan.Corner(), scan.Z(slice)))
        .Text({0x0020, 0x0037}, DS, "1\\0\\0\\0\\1\\0")
        .Word(Tags::SamplesPerPixel, 1)
        .Text(Tags::PhotometricInterpretation, CS, "MONOCHROME2")
        .Word(Tags::Rows, scan.size)
        .Word(Tags::Columns, scan.size)
        .Text(Tags::PixelSpacing, DS, fmt::format("{0:.6f}\\{0:.6f}", scan.Spacing()))
        .Word(Tags::BitsAllocated, 16)
        .Word(Tags::BitsStored, 12)
        .Word(Tags::HighBit, 11)
        .Word(Tags::PixelRepresentation, 0);
    // Undoes the shift made in Render: a stored 24 reads as 24 * 1 - 1024 = -1000.
    if (scan.isCt)
        writer.Text(Tags::RescaleIntercept, DS, std::to_string(CtIntercept)).Text(Tags::RescaleSlope, DS, "1");
    return writer.Words(Tags::PixelData, OW, Render(scan, slice)).File(sopClass, instance);
}

std::vector<SampleFile> FilesOf(std::initializer_list<Scan> scans) {
    std::vector<SampleFile> files;
    for (const Scan& scan : scans) {
        const std::size_t first = files.size();
        // The slots exist before the workers start, so each slice fills its own and the vector
        // never moves under them.
        files.resize(first + scan.slices);
        Engine::ParallelFor(scan.slices, [&](std::size_t slice) {
            // Gives names such as CT1-001.dcm. The study is not part of them, so scans of one kind
            // in the same list need different series numbers.
            files[first + slice] = {fmt::format("{}{}-{:03}.dcm", scan.isCt ? "CT" : "MR", scan.series, slice + 1),
                                    Encode(scan, int(slice))};
        });
    }
    return files;
}

Scan Chest(int study, int size, int slices) {
    return {Phantoms::Chest, true, "Chest CT", study, 1, size, slices, 360, 294};
}

Scan Head(int study, int size, int slices) {
    return {Phantoms::HeadT1, false, "Head MR T1", study, 1, size, slices, 230, 196};
}

void WriteArchive(const Engine::Path& folder, const std::string& name, const std::vector<SampleFile>& files) {
    const Engine::Path path = folder / (name + ".zip");
    // Leaving by an exception discards the archive, and nothing is written, since libzip writes
    // only on closing.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr),
                                                           zip_discard);
    if (!archive) throw Engine::FileError(path, "cannot be created");
    for (const SampleFile& file : files) {
        // The last 0 leaves the memory with the caller. The bytes are read on closing, so `files`
        // has to live until then.
        zip_source_t* source = zip_source_buffer(archive.get(), file.content.data(), file.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive.get(), (name + "/" + file.name).c_str(), source, 0);
        if (index < 0) {
            // The archive takes over a source only when adding succeeds.
            zip_source_free(source);
            throw Engine::FileError(path, zip_strerror(archive.get()));
        }
        zip_set_file_compression(archive.get(), index, ZIP_CM_DEFLATE, 1);
    }
    // A failed close does not free the archive, so its owner is released only after success.
    if (zip_close(archive.get()) != 0) throw Engine::FileError(path, zip_strerror(archive.get()));
    std::ignore = archive.release(); // Closing has freed it.
}

} // namespace

std::vector<SampleFile> ChestCt() {
    return FilesOf({Chest(1, 256, 50)});
}

std::vector<SampleFile> HeadMr() {
    return FilesOf({Head(2, 176, 50)});
}

std::vector<SampleFile> TwoStudies() {
    const Scan t1 = Head(4, 96, 36);
    // Copied so that both series share the study, the grid and the positions, and differ only in
    // weighting, name and number.
    Scan t2 = t1;
    t2.phantom = Phantoms::HeadT2;
    t2.protocol = "Head MR T2";
    t2.series = 2;
    return FilesOf({Chest(3, 112, 100), t1, t2});
}

void WriteArchives(const Engine::Path& folder) {
    std::filesystem::create_directories(folder);
    WriteArchive(folder, "Chest-CT", ChestCt());
    WriteArchive(folder, "Head-MR", HeadMr());
    WriteArchive(folder, "Two-Studies", TwoStudies());
}

} // namespace Dicom::Samples
