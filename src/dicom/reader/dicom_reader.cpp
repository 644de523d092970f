/*
 * Opens files, has DicomParser read them, and gathers the results for whole folders. Scan is the
 * core of the folder methods: it lists the files by name, reads them in parallel, lets a callback
 * pick a UID or the file itself, and drops empty picks. Reading stops at a given tag where only
 * UIDs are wanted and covers the whole file where images are. The WhyNo methods scan again to
 * explain an empty result. The tag dictionary is shared by the whole process and is filled by the
 * first reader constructed.
 */
#include "dicom/reader/dicom_reader.h"

#include "dicom/reader/dicom_error.h"
#include "dicom/reader/dicom_parser.h"
#include "dicom/reader/dicom_specification_dictionary.h"
#include "dicom/reader/series.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

namespace Tarvik::Dicom::Reader::Model {
namespace {

using Engine::Path;

std::filebuf Open(const Path& path) {
    std::filebuf file;
    if (!file.open(path, std::ios::in | std::ios::binary)) throw Engine::FileError(path, "cannot be opened");
    return file;
}

/// Whether a file that lacks the DICOM header starts as a data set does: with an element of the file's meta or of the
/// identifying group, as some writers and old discs leave their files.
bool IsBareDataSet(std::filebuf& file) {
    std::array<unsigned char, 4> start{};
    file.pubseekpos(0, std::ios::in);
    if (file.sgetn(reinterpret_cast<char*>(start.data()), start.size()) != std::streamsize(start.size())) return false;
    const unsigned group = start[0] | start[1] << 8, element = start[2] | start[3] << 8;
    return (group == 0x0002 || group == 0x0008) && element < 0x1000;
}

/// Null for a file of another kind.
std::shared_ptr<IDicomFile> Read(const Path& path, std::optional<DicomElementTagKey> last) {
    std::filebuf file = Open(path);
    DicomParser parser(file, path);
    if (parser.IsDicom()) return std::make_shared<DicomFile>(parser.Parse(last), path);
    if (IsBareDataSet(file))
        throw DicomError("The files have no DICOM file header, as a bare data set, and such files are not read.",
                         "Dicom_NoHeader");
    return nullptr;
}

/// The folders under a disc's folder that hold DICOM files, at most `most` of them, as paths below it.
std::vector<std::string> FoldersWithImages(const Path& disc, std::size_t most) {
    std::vector<std::string> folders;
    std::error_code ignored;
    // Bounded, as a disc's folder may hold thousands of files; its series lie a few folders deep.
    int visited = 0;
    // Errors go to `ignored`, and one while advancing ends the walk, so an unreadable disc gives
    // what was found so far.
    for (auto entry = std::filesystem::recursive_directory_iterator(disc, ignored);
         entry != std::filesystem::recursive_directory_iterator() && visited < 20'000 && folders.size() < most;
         entry.increment(ignored), ++visited) {
        // Entries directly in the disc's folder have depth 0, so files up to six folders down are
        // seen.
        if (entry.depth() > 5) entry.disable_recursion_pending();
        if (!entry->is_regular_file(ignored) || entry->path().parent_path() == disc) continue;
        const std::string folder = std::filesystem::relative(entry->path().parent_path(), disc, ignored).string();
        // One DICOM file is enough for a folder, so the others in it are not opened.
        if (std::ranges::find(folders, folder) != folders.end()) continue;
        try {
            std::filebuf file = Open(entry->path());
            if (DicomParser(file).IsDicom()) folders.push_back(folder);
        } catch (const std::exception&) {
        }
    }
    // The walk has no defined order, so the names are sorted for a steady message.
    std::ranges::sort(folders);
    return folders;
}

// The name is compared in capitals, so "dicomdir" counts too.
bool HasDiscDirectory(const Path& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        std::string name = entry.path().filename().string();
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
        if (name == "DICOMDIR" && entry.is_regular_file(ignored)) return true;
    }
    return false;
}

// Directory iteration has no defined order, and the order first met that the reader's methods
// promise rests on this sort. Unlike the walks above, this one throws for a folder that does not
// exist, so callers that want an empty answer test for it first.
std::vector<Path> FilesInNameOrder(const Path& folder) {
    std::vector<Path> paths;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file(ignored)) paths.push_back(entry.path());
    std::ranges::sort(paths, {}, &Path::native);
    return paths;
}

/// Reads each file up to the tag `last`, and collects what `pick` makes of it, unless that is empty. Why each file that
/// could not be read was skipped goes to `skipped`, if given.
template <class Result, class Pick>
std::vector<Result> Scan(const Path& folder, std::optional<DicomElementTagKey> last, Pick pick,
                         std::vector<DicomError>* skipped = nullptr) {
    const std::vector<Path> paths = FilesInNameOrder(folder);
    std::vector<Result> results(paths.size());
    std::vector<std::string> problems(paths.size());
    std::vector<std::optional<DicomError>> errors(paths.size());
    // Each file has its own slot in the three vectors, so the workers need no lock and the results
    // keep the order of the names. `pick` runs on several workers at once and must not change
    // shared state.
    Engine::ParallelFor(paths.size(), [&](std::size_t i) {
        try {
            // A file of another kind gives null and leaves its slots empty, so it is passed over
            // without a warning.
            if (const auto file = Read(paths[i], last)) results[i] = pick(file);
        } catch (const DicomError& error) {
            problems[i] = fmt::format("{}: {}", paths[i].filename().string(), error.what());
            // Keeps the error whole, with its key, by which WhyNoStudy prefers one reason to
            // another.
            errors[i] = error;
        } catch (const std::exception& error) {
            problems[i] = fmt::format("{}: {}", paths[i].filename().string(), error.what());
            errors[i] = DicomError(problems[i]);
        }
    });
    std::erase(problems, "");
    if (skipped)
        for (auto& error : errors)
            if (error) skipped->push_back(std::move(*error));
    if (!problems.empty())
        Engine::Log::Warning("Skipped {} of the files in {}, the first being {}", problems.size(), folder.string(),
                             problems.front());
    // An empty string or a null pointer is how `pick` leaves a file out.
    std::erase(results, Result());
    return results;
}

std::vector<std::string> Distinct(const std::vector<std::string>& uids) {
    std::vector<std::string> distinct;
    for (const auto& uid : uids)
        if (std::ranges::find(distinct, uid) == distinct.end()) distinct.push_back(uid);
    return distinct;
}

} // namespace

DicomReader::DicomReader() {
    if (DicomSpecificationDictionary::IsInitialized()) return;
    std::istringstream dictionary(Engine::ReadText(Engine::Folders::Assets() / "dicom/dictionary.xml"));
    DicomSpecificationDictionary::InitializeDictionaries(dictionary);
}

// If a dictionary is already loaded, the given stream is not read.
DicomReader::DicomReader(std::istream& dictionary) {
    if (!DicomSpecificationDictionary::IsInitialized())
        DicomSpecificationDictionary::InitializeDictionaries(dictionary);
}

bool DicomReader::IsDicomFile(const Path& path) const {
    std::filebuf file = Open(path);
    return DicomParser(file).IsDicom();
}

// Null covers both a file of another kind and one that failed to open or parse.
std::shared_ptr<IDicomFile> DicomReader::TryReadDicomFile(const Path& path) const {
    try {
        return Read(path, std::nullopt);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Parsing stops at the study's UID, so the larger part of each file is not read. Files without one
// give an empty string, which Scan drops.
std::vector<std::string> DicomReader::GetDicomStudies(const Path& folder) const {
    if (!std::filesystem::is_directory(folder)) return {};
    return Distinct(Scan<std::string>(folder, Tags::StudyInstanceUID,
                                      [](const auto& file) { return file->StudyInstanceUid().value_or(""); }));
}

std::vector<std::string> DicomReader::GetDicomSeries(const Path& folder, const std::string& studyUid) const {
    if (!std::filesystem::is_directory(folder)) return {};
    // The series UID has the higher tag of the two, so the study UID has been read by the time
    // parsing stops.
    return Distinct(Scan<std::string>(folder, Tags::SeriesInstanceUID, [&](const auto& file) {
        return file->StudyInstanceUid() == studyUid ? file->SeriesInstanceUid().value_or("") : "";
    }));
}

std::optional<DicomError> DicomReader::WhyNoStudy(const Path& folder) const {
    std::vector<DicomError> skipped;
    // The pick is always empty, as only the reasons for skipped files matter here.
    Scan<std::string>(folder, Tags::StudyInstanceUID, [](const auto&) { return std::string(); }, &skipped);
    // A reason that names what the files are comes before one that only says they are broken.
    const auto told = std::ranges::find_if(skipped, [](const DicomError& error) { return !error.key.empty(); });
    if (told != skipped.end()) return *told;
    if (std::filesystem::is_directory(folder) && HasDiscDirectory(folder)) {
        constexpr std::size_t Most = 4;
        // One folder more than is shown is asked for, to learn whether there are others: with five
        // found, four are listed, followed by "...".
        std::vector<std::string> folders = FoldersWithImages(folder, Most + 1);
        if (!folders.empty()) {
            const bool more = folders.size() > Most;
            if (more) folders.resize(Most);
            const std::string list = fmt::format("{}{}", fmt::join(folders, ", "), more ? ", ..." : "");
            return DicomError(
                fmt::format("This is the folder of a disc, whose images are in {}: open one of those.", list),
                "Dicom_Disc", {list});
        }
    }
    if (skipped.empty()) return std::nullopt;
    return skipped.front();
}

std::optional<DicomError> DicomReader::WhyNoImages(const Path& folder, const std::string& studyUid) const {
    // Reads to the end, as the pixel elements have high tags and come last. The names only mark
    // that a file was found; they are not shown.
    const auto floats = Scan<std::string>(folder, std::nullopt, [&](const auto& file) {
        const bool isFloat =
            file->StudyInstanceUid() == studyUid && !file->TryGetDicomElement(Tags::PixelData) &&
            (file->TryGetDicomElement(Tags::FloatPixelData) || file->TryGetDicomElement(Tags::DoubleFloatPixelData));
        return isFloat ? file->Path().filename().string() : std::string();
    });
    if (floats.empty()) return std::nullopt;
    return DicomError("The images are of floating-point values, which are not read; only 16-bit images are.",
                      "Dicom_Float");
}

DicomFiles DicomReader::TryReadDicomImageFiles(const Path& folder, const std::string& seriesUid) const {
    DicomFiles files = Scan<DicomFiles::value_type>(folder, std::nullopt, [&](const auto& file) {
        return file->SeriesInstanceUid() == seriesUid && file->ContainsImage() ? file : nullptr;
    });
    // Comes before the sort, so that an unsupported kind of image is reported rather than a
    // position that it lacks.
    CheckPixels(files);
    Series::SortSlices(files);
    return files;
}

std::vector<std::pair<std::string, DicomFiles>> DicomReader::ReadStudyImages(const Path& folder,
                                                                             const std::string& studyUid) const {
    // The pixels are not checked here, so one unsupported series does not keep the others from
    // being returned.
    const DicomFiles images = Scan<DicomFiles::value_type>(folder, std::nullopt, [&](const auto& file) {
        return file->StudyInstanceUid() == studyUid && file->ContainsImage() ? file : nullptr;
    });
    std::vector<std::pair<std::string, DicomFiles>> series;
    for (const auto& file : images) {
        // Images without a series UID are gathered under an empty one.
        const std::string uid = file->SeriesInstanceUid().value_or("");
        auto found = std::ranges::find(series, uid, &std::pair<std::string, DicomFiles>::first);
        // The insertion may move the vector's storage, so `found` is taken anew from its result.
        if (found == series.end()) found = series.insert(series.end(), {uid, {}});
        found->second.push_back(file);
    }
    return series;
}

void DicomReader::CheckPixels(const DicomFiles& files) {
    // Only the exceptions of PixelCount matter. An image for which it returns nothing passes.
    for (const auto& file : files) file->PixelCount();
}

DicomReader::GroupedFiles DicomReader::TryReadDicomImageFiles(const Path& folder) const {
    const DicomFiles images = Scan<DicomFiles::value_type>(
        folder, std::nullopt, [](const auto& file) { return file->ContainsImage() ? file : nullptr; });
    // These maps keep the order of insertion, so studies and series come in the order first met.
    tsl::ordered_map<std::string, tsl::ordered_map<std::string, DicomFiles>> studies;
    for (const auto& file : images) {
        const auto study = file->StudyInstanceUid(), series = file->SeriesInstanceUid();
        // One image without either UID fails the whole call, unlike a file that Scan cannot read,
        // which is skipped.
        if (!study || !series) throw DicomError(fmt::format("{} has no study or series UID.", file->Path().string()));
        studies[*study][*series].push_back(file);
    }
    GroupedFiles grouped;
    for (const auto& [study, allSeries] : studies) {
        // Copied, not referenced, as the map gives constant values while the list is sorted and
        // moved from. The copy shares the files themselves.
        for (auto [series, files] : allSeries) {
            CheckPixels(files);
            Series::SortSlices(files);
            grouped.Set(study, series, std::move(files));
        }
    }
    return grouped;
}

} // namespace Tarvik::Dicom::Reader::Model
