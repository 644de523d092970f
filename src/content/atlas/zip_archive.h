#pragma once

#include "engine/core/files.h"

#include <memory>

struct zip;

namespace Content {

/// Reads the entries of a zip file into memory; nothing is ever unpacked to disk. For one thread at a time.
class ZipArchive {
public:
    /// Throws `Engine::FileError` if the file is missing, truncated or no archive.
    explicit ZipArchive(const Engine::Path& path);

    std::size_t EntryCount() const;
    std::string EntryName(std::size_t index) const;
    /// Throws `std::runtime_error` if the entry is damaged.
    std::string ReadEntry(std::size_t index) const;

private:
    std::unique_ptr<zip, void (*)(zip*)> _zip;
};

} // namespace Content
