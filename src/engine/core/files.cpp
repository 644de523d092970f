/*
 * Reads whole files into memory, replaces them by way of a temporary file, and works out the
 * program's folders. A replacement is written and flushed under a temporary name in the target's
 * folder and then renamed over the target. The temporary name carries the process id, by which a
 * later cleanup tells abandoned files from those still being written.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace Engine {
namespace {

// Owns one descriptor and closes it on leaving scope. A failed open leaves it negative, which
// tests as false and is not closed.
class OpenFile {
public:
    OpenFile(const Path& path, int flags) : _descriptor(::open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
    ~OpenFile() {
        if (*this) ::close(_descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    explicit operator bool() const { return _descriptor >= 0; }
    int Descriptor() const { return _descriptor; }

private:
    int _descriptor;
};

// Reads `errno`, so call it before anything else that may change it.
FileError SystemError(const Path& path, std::string_view action) {
    return {path, fmt::format("cannot be {}: {}", action, std::generic_category().message(errno))};
}

template <class Container>
Container ReadAll(const Path& path) {
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here before the check
    // below could refuse it.
    const OpenFile file(path, O_RDONLY | O_NONBLOCK);
    struct stat status{};
    if (!file || ::fstat(file.Descriptor(), &status) != 0) throw SystemError(path, "read");
    if (!S_ISREG(status.st_mode)) throw FileError(path, "is not a file");

    // Sized by what the file held when it was opened. If it shrinks meanwhile, the read of 0 bytes
    // ends the loop and the final resize cuts off the unread tail.
    Container content(std::size_t(status.st_size), 0);
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t count = ::read(file.Descriptor(), content.data() + done, content.size() - done);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) throw SystemError(path, "read");
        if (count > 0) done += std::size_t(count);
    }
    content.resize(done);
    return content;
}

bool WriteAndFlush(const Path& path, std::string_view content) {
    const OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (!file) return false;
    while (!content.empty()) {
        // A write may take only part: if 4 of 10 bytes are accepted, the next round offers the
        // other 6. An interrupted call is simply repeated.
        const ssize_t count = ::write(file.Descriptor(), content.data(), content.size());
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) content.remove_prefix(std::size_t(count));
    }
    // The data must reach the disk before the caller renames, or a crash could leave the new name
    // on incomplete content.
    return ::fsync(file.Descriptor()) == 0;
}

Path XdgFolder(const char* variable, const char* underHome) {
    const char* chosen = std::getenv(variable);
    // A relative or empty value is ignored. With the variable unset and HOME=/home/me, user data
    // goes to /home/me/.local/share/osmira.
    if (chosen && Path(chosen).is_absolute()) return Path(chosen) / "osmira";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / underHome / "osmira";
}

} // namespace

FileError::FileError(const Path& path, std::string_view problem)
    : std::runtime_error(fmt::format("{}: {}", path.string(), problem)) {}

std::string ReadText(const Path& path) {
    return ReadAll<std::string>(path);
}

Bytes ReadBytes(const Path& path) {
    return ReadAll<Bytes>(path);
}

void ReplaceFile(const Path& path, std::string_view text) {
    static std::atomic<unsigned> serial;
    // Made absolute because a bare file name has an empty parent. Sharing the target's folder
    // keeps the rename within one directory.
    const Path folder = std::filesystem::absolute(path).parent_path();
    const Path temporary = folder / fmt::format(".writing-{}-{}", ::getpid(), serial++);

    std::error_code ignored; // A folder that cannot be made shows as a failed write.
    std::filesystem::create_directories(folder, ignored);
    if (!WriteAndFlush(temporary, text) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // Built before the removal, which could overwrite `errno`.
        const FileError error = SystemError(path, "written");
        std::filesystem::remove(temporary, ignored);
        throw error;
    }
    // Flushes the folder so that the rename itself lasts through a power loss.
    if (const OpenFile directory(folder, O_RDONLY); directory) ::fsync(directory.Descriptor());
}

void ReplaceFile(const Path& path, std::span<const std::uint8_t> bytes) {
    ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void RemoveUnfinishedWrites(const Path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        int pid = 0;
        if (std::sscanf(name.c_str(), ".writing-%d-", &pid) != 1 || pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 only asks whether the process exists. Failing for lack of permission still
        // means that it runs, so only ESRCH lets its file be deleted.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::filesystem::remove(entry.path(), error);
    }
}

Path NextFreePath(const Path& path) {
    Path candidate = path;
    std::error_code ignored;
    // Built from the original stem each time, so photo.png leads to photo-2.png and then
    // photo-3.png, not photo-2-3.png.
    for (int number = 2; std::filesystem::exists(candidate, ignored); ++number)
        candidate.replace_filename(fmt::format("{}-{}{}", path.stem().string(), number, path.extension().string()));
    return candidate;
}

Path Folders::UserData() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

Path Folders::UserCache() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

// A program at /opt/x/bin/app gives /opt/x/share/osmira. The link is read once and the result
// kept.
Path Folders::Share() {
    static const Path share =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/osmira";
    return share;
}

Path Folders::Assets() {
    return Share() / "assets";
}

} // namespace Engine
