#include "dicom/reader/dicom_reader.h"

#include "dicom/reader/dicom_error.h"
#include "dicom/reader/dicom_parser.h"
#include "dicom/reader/dicom_specification_dictionary.h"
#include "dicom/reader/series.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"

#include <algorithm>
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

/// Null for a file of another kind.
std::shared_ptr<IDicomFile> Read(const Path& path, std::optional<DicomElementTagKey> last) {
    std::filebuf file = Open(path);
    DicomParser parser(file, path);
    return parser.IsDicom() ? std::make_shared<DicomFile>(parser.Parse(last), path) : nullptr;
}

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
                         std::vector<std::string>* skipped = nullptr) {
    const std::vector<Path> paths = FilesInNameOrder(folder);
    std::vector<Result> results(paths.size());
    std::vector<std::string> problems(paths.size());
    Engine::ParallelFor(paths.size(), [&](std::size_t i) {
        try {
            if (const auto file = Read(paths[i], last)) results[i] = pick(file);
        } catch (const std::exception& error) {
            problems[i] = fmt::format("{}: {}", paths[i].filename().string(), error.what());
        }
    });
    std::erase(problems, "");
    if (skipped) *skipped = problems;
    if (!problems.empty())
        Engine::Log::Warning("Skipped {} of the files in {}, the first being {}", problems.size(), folder.string(),
                             problems.front());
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

DicomReader::DicomReader(std::istream& dictionary) {
    if (!DicomSpecificationDictionary::IsInitialized())
        DicomSpecificationDictionary::InitializeDictionaries(dictionary);
}

bool DicomReader::IsDicomFile(const Path& path) const {
    std::filebuf file = Open(path);
    return DicomParser(file).IsDicom();
}

std::shared_ptr<IDicomFile> DicomReader::TryReadDicomFile(const Path& path) const {
    try {
        return Read(path, std::nullopt);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::vector<std::string> DicomReader::GetDicomStudies(const Path& folder) const {
    if (!std::filesystem::is_directory(folder)) return {};
    return Distinct(Scan<std::string>(folder, Tags::StudyInstanceUID,
                                      [](const auto& file) { return file->StudyInstanceUid().value_or(""); }));
}

std::vector<std::string> DicomReader::GetDicomSeries(const Path& folder, const std::string& studyUid) const {
    if (!std::filesystem::is_directory(folder)) return {};
    return Distinct(Scan<std::string>(folder, Tags::SeriesInstanceUID, [&](const auto& file) {
        return file->StudyInstanceUid() == studyUid ? file->SeriesInstanceUid().value_or("") : "";
    }));
}

std::optional<std::string> DicomReader::WhyNoStudy(const Path& folder) const {
    std::vector<std::string> skipped;
    Scan<std::string>(folder, Tags::StudyInstanceUID, [](const auto&) { return std::string(); }, &skipped);
    if (skipped.empty()) return std::nullopt;
    const bool compressed = std::ranges::any_of(
        skipped, [](const std::string& problem) { return problem.ends_with(CompressedFileMessage); });
    return compressed ? CompressedFileMessage : skipped.front();
}

DicomFiles DicomReader::TryReadDicomImageFiles(const Path& folder, const std::string& seriesUid) const {
    DicomFiles files = Scan<DicomFiles::value_type>(folder, std::nullopt, [&](const auto& file) {
        return file->SeriesInstanceUid() == seriesUid && file->ContainsImage() ? file : nullptr;
    });
    CheckPixels(files);
    Series::SortSlices(files);
    return files;
}

std::vector<std::pair<std::string, DicomFiles>> DicomReader::ReadStudyImages(const Path& folder,
                                                                             const std::string& studyUid) const {
    const DicomFiles images = Scan<DicomFiles::value_type>(folder, std::nullopt, [&](const auto& file) {
        return file->StudyInstanceUid() == studyUid && file->ContainsImage() ? file : nullptr;
    });
    std::vector<std::pair<std::string, DicomFiles>> series;
    for (const auto& file : images) {
        const std::string uid = file->SeriesInstanceUid().value_or("");
        auto found = std::ranges::find(series, uid, &std::pair<std::string, DicomFiles>::first);
        if (found == series.end()) found = series.insert(series.end(), {uid, {}});
        found->second.push_back(file);
    }
    return series;
}

void DicomReader::CheckPixels(const DicomFiles& files) {
    for (const auto& file : files) file->PixelCount();
}

DicomReader::GroupedFiles DicomReader::TryReadDicomImageFiles(const Path& folder) const {
    const DicomFiles images = Scan<DicomFiles::value_type>(
        folder, std::nullopt, [](const auto& file) { return file->ContainsImage() ? file : nullptr; });
    tsl::ordered_map<std::string, tsl::ordered_map<std::string, DicomFiles>> studies;
    for (const auto& file : images) {
        const auto study = file->StudyInstanceUid(), series = file->SeriesInstanceUid();
        if (!study || !series) throw DicomError(fmt::format("{} has no study or series UID.", file->Path().string()));
        studies[*study][*series].push_back(file);
    }
    GroupedFiles grouped;
    for (const auto& [study, allSeries] : studies) {
        for (auto [series, files] : allSeries) {
            CheckPixels(files);
            Series::SortSlices(files);
            grouped.Set(study, series, std::move(files));
        }
    }
    return grouped;
}

} // namespace Tarvik::Dicom::Reader::Model
