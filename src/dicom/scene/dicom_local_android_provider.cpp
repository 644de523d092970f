/*
 * Unpacks the named archives on a worker and announces each one that succeeds. The folder named
 * like the archive is the only sign that the work is done, so it must not appear half filled:
 * SaveData extracts into a hidden folder beside it and moves the result over at the end.
 */
#include "dicom/scene/dicom_local_android_provider.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"

#include <zip.h>

#include <fstream>

using namespace Engine;
using namespace std::chrono_literals;

namespace Utilities {
namespace {

namespace fs = std::filesystem;

Path Destination(const Path& folder, std::string_view entry) {
    // Normalising first leaves any surplus ".." at the front, where one comparison finds it:
    // "a/../../b" becomes "../b" and is refused, while "a/../b" becomes "b". A rooted entry is
    // refused because joining it would replace `folder`.
    const Path inside = Path(entry).lexically_normal();
    if (inside.empty() || inside.has_root_path() || *inside.begin() == "..")
        throw std::runtime_error(
            "Extracting Zip entry would have resulted in a file outside the specified destination directory.");
    return folder / inside;
}

void ExtractFile(zip_t& archive, zip_uint64_t index, const Path& path) {
    // Also stops an archive that names the same file twice.
    if (fs::exists(path)) throw FileError(path, "already exists");
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(&archive, index, 0), zip_fclose);
    if (!entry) throw FileError(path, zip_strerror(&archive));
    std::ofstream file(path, std::ios::binary);
    std::array<char, 1 << 16> block;
    // Zero is the end of the entry. A negative count is an error and still enters the loop, where
    // it throws.
    while (const zip_int64_t count = zip_fread(entry.get(), block.data(), block.size())) {
        if (count < 0) throw FileError(path, zip_file_strerror(entry.get()));
        file.write(block.data(), count);
    }
    // A failed open or write leaves its mark on the stream, so this one check covers them all.
    if (!file.flush()) throw FileError(path, "cannot be written");
}

void Extract(const Path& path, const Path& folder) {
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, nullptr),
                                                                 zip_discard);
    if (!archive) throw FileError(path, "cannot be read as a zip archive");
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        if (!name) throw FileError(path, zip_strerror(archive.get()));
        const Path target = Destination(folder, name);
        // An entry for a directory ends in a slash: for "a/b/" the parent is "a/b", which is
        // created here, and no file name is left to extract.
        fs::create_directories(target.parent_path());
        if (target.has_filename()) ExtractFile(*archive, index, target);
    }
}

void MoveContents(const Path& from, const Path& to) {
    // Listed beforehand, because renaming would change the directory while it is being read.
    const std::vector<Path> entries(fs::directory_iterator(from), {});
    // All names are checked before the first move, so a clash leaves the target as it was.
    for (const Path& entry : entries)
        if (fs::exists(to / entry.filename())) throw FileError(to / entry.filename(), "already exists");
    for (const Path& entry : entries) fs::rename(entry, to / entry.filename());
}

} // namespace

void DicomLocalAndroidProvider::OnCreate() {
    if (World::Current().DataFolder().empty()) return;
    for (const std::string& name : _setup.zipFilePaths) Unpack(name);
}

// The name is taken by value, as the coroutine goes on after the caller's loop has moved on.
Task<> DicomLocalAndroidProvider::Unpack(std::string name) {
    const Path folder = World::Current().DataFolder();
    if (fs::is_directory(folder / name)) co_return Log::Info("The scans were unpacked already");
    const auto start = std::chrono::steady_clock::now();
    co_await RunOnWorker([archive = _setup.archiveFolder / (name + ".zip"), folder] { SaveData(archive, folder); });
    Log::Info("Unpacked the scans in {} ms", (std::chrono::steady_clock::now() - start) / 1ms);
    _extracted.OnNext();
}

void DicomLocalAndroidProvider::SaveData(const Path& archive, const Path& folder) {
    // Hidden from the browser. What an interrupted run has left there is thrown away.
    const Path aside = folder / fmt::format(".{}.part", archive.stem().string());
    fs::remove_all(aside);
    fs::create_directories(aside);
    try {
        Extract(archive, aside);
        MoveContents(aside, folder);
    } catch (...) {
        // With an error code the cleanup does not throw, so the first failure is the one reported.
        std::error_code ignored;
        fs::remove_all(aside, ignored);
        throw;
    }
    // This removes only an empty folder, which it is once everything has been moved.
    fs::remove(aside);
}

} // namespace Utilities
