/*
 * Wraps one libzip handle that is opened read-only in the constructor and kept for the object's
 * life. Callers take the entry count, then name and read entries by index.
 */
#include "content/atlas/zip_archive.h"

#include <zip.h>

namespace Content {

ZipArchive::ZipArchive(const Engine::Path& path) : _zip(zip_open(path.c_str(), ZIP_RDONLY, nullptr), zip_discard) {
    if (!_zip) throw Engine::FileError(path, "is not a whole zip archive");
}

std::size_t ZipArchive::EntryCount() const {
    return zip_get_num_entries(_zip.get(), 0);
}

std::string ZipArchive::EntryName(std::size_t index) const {
    // libzip gives null for an index it cannot name, and a std::string must not be built from
    // null, so such an entry gets an empty name.
    const char* name = zip_get_name(_zip.get(), index, 0);
    return name ? name : "";
}

std::string ZipArchive::ReadEntry(std::size_t index) const {
    constexpr std::size_t sizeLimit = 256 << 20;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(_zip.get(), index, 0), zip_fclose);
    if (!file) throw std::runtime_error(zip_strerror(_zip.get()));
    std::string contents;
    char buffer[1 << 16];
    // The checksum is compared only by the read that finds the end.
    while (const auto count = zip_fread(file.get(), buffer, sizeof buffer)) {
        if (count < 0) throw std::runtime_error(zip_file_strerror(file.get()));
        // The size is tested after each append, so memory can pass the limit by one 64 KiB buffer
        // at most; exactly 256 MiB is still accepted.
        if (contents.append(buffer, count).size() > sizeLimit) throw std::runtime_error("it is implausibly large");
    }
    return contents;
}

} // namespace Content
