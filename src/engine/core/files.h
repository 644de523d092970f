#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Whole-file reading and writing, and the folders the programs use. Safe on any thread.
namespace Engine {

using Path = std::filesystem::path;
using Bytes = std::vector<std::uint8_t>;

/// A file could not be read, written or understood. The message names it.
class FileError : public std::runtime_error {
public:
    FileError(const Path& path, std::string_view problem);
};

std::string ReadText(const Path& path);
Bytes ReadBytes(const Path& path);

/// Writes beside `path`, flushes and renames, so a crash leaves the old file or the new one. Creates missing folders.
void ReplaceFile(const Path& path, std::string_view text);
void ReplaceFile(const Path& path, std::span<const std::uint8_t> bytes);

/// Deletes what `ReplaceFile` left in `folder` when a program that has since ended died before it renamed. Those of
/// running programs, this one included, are left alone.
void RemoveUnfinishedWrites(const Path& folder);

/// `path` if nothing has that name, else the first free one of "name-2.ext", "name-3.ext", ...
Path NextFreePath(const Path& path);

namespace Folders {
/// $XDG_DATA_HOME/osmira. The application asks its `World` instead, which may have been given another.
Path UserData();
/// $XDG_CACHE_HOME/osmira.
Path UserCache();
/// What the build made (sounds, packs, samples): ../share/osmira, seen from the running program.
Path Share();
/// The source tree's assets/.
Path Assets();
} // namespace Folders

} // namespace Engine
