/*
 * Keeps groups and blocks in maps and each block's bytes in a file, all guarded by one mutex. A
 * block is known by its serial while chunks arrive; the last chunk gives it a random id, and
 * reading and deleting go through that id. Calls that look up or add to the tables first sweep out
 * lapsed groups, so they never act on one whose time is up. Methods ending in `Locked`, like the
 * two lookup helpers, expect the mutex to be held.
 */
#include "services/shared_data/shared_data_table.h"

#include "engine/core/log.h"
#include "services/matchmaking/match_store.h"

#include <fmt/format.h>

#include <fstream>

namespace Services {
namespace {

using Reason = RefusedCall::Reason;

} // namespace

// Serials start at 1 in every table and chunks are appended, so a leftover "1.block" would end up
// in front of a new block's bytes.
SharedDataTable::SharedDataTable(Setup setup) : _setup(std::move(setup)) {
    std::filesystem::remove_all(_setup.folder);
    std::filesystem::create_directories(_setup.folder);
}

// The error code keeps a failed removal from throwing out of the destructor.
SharedDataTable::~SharedDataTable() {
    std::error_code ignored;
    std::filesystem::remove_all(_setup.folder, ignored);
}

Engine::Path SharedDataTable::FileOf(std::uint64_t serial) const {
    return _setup.folder / fmt::format("{}.block", serial);
}

std::string SharedDataTable::CreateGroup(int timeoutSeconds, const std::string& address) {
    if (timeoutSeconds <= 0 || timeoutSeconds > LongestDataGroupTimeout)
        throw RefusedCall(Reason::Invalid, fmt::format("A data group's time-out is 1 to {} seconds, not {}",
                                                       LongestDataGroupTimeout, timeoutSeconds));
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
    // Counted after the sweep, so lapsed groups free their places. Callers that give no address
    // share one count.
    if (std::ranges::count(_groups, address, [](const auto& group) { return group.second.owner; }) >=
        _setup.limits.groupsPerAddress) {
        Refusals().Refused(address, "more data groups");
        throw RefusedCall(Reason::Full, fmt::format("An address holds at most {} data groups at once",
                                                    _setup.limits.groupsPerAddress));
    }
    std::string id;
    // Drawn again while taken, as the assignment below would overwrite another caller's group.
    do id = RandomSecret();
    while (_groups.contains(id));
    const auto timeout = std::chrono::seconds(timeoutSeconds);
    _groups[id] = {.owner = address, .timeout = timeout, .lapses = _setup.now() + timeout, .blocks = {}};
    return id;
}

SharedDataTable::Group& SharedDataTable::GroupOf(const std::string& groupId) {
    const auto found = _groups.find(groupId);
    if (found == _groups.end()) throw RefusedCall(Reason::NotFound, "There is no such data group, or it has lapsed");
    return found->second;
}

void SharedDataTable::KeepAlive(const std::string& groupId) {
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
    Group& group = GroupOf(groupId);
    // Starts the full time-out afresh rather than adding to what is left: a 60-second group with
    // 50 seconds to go gets 60, not 110.
    group.lapses = _setup.now() + group.timeout;
}

// Holds the mutex through the checks and the write, so two uploads cannot both take the last free
// bytes. When a later check throws, the upload stays registered and keeps its place in the
// address's count until `Abandon`.
std::optional<std::string> SharedDataTable::AddChunk(Upload& upload, const std::string& groupId, std::string_view chunk,
                                                     bool isLast) {
    std::unique_lock lock(_mutex);
    RemoveLapsedLocked();
    const Limits& limits = _setup.limits;
    // Serial 0 marks an upload that has not begun; real serials start at 1.
    if (upload.serial == 0) {
        Group& group = GroupOf(groupId);
        if (_uploading[upload.address] >= limits.uploadsPerAddress) {
            Refusals().Refused(upload.address, "more uploads at once");
            throw RefusedCall(Reason::Full,
                              fmt::format("An address sends at most {} blocks at once", limits.uploadsPerAddress));
        }
        ++_uploading[upload.address];
        group.blocks.insert(_nextSerial);
        upload.serial = _nextSerial++;
        upload.groupId = groupId;
        _blocks[upload.serial] = {.groupId = groupId};
    } else if (groupId != upload.groupId) {
        throw RefusedCall(Reason::Invalid, "Every chunk of a block must name the same data group");
    }
    const auto found = _blocks.find(upload.serial);
    // Chunks do not extend the group's time, so a slow upload needs `KeepAlive` calls, or the
    // sweep above takes its block away between two chunks.
    if (found == _blocks.end()) throw RefusedCall(Reason::NotFound, "The block's data group has lapsed");
    Block& block = found->second;
    if (block.size + std::int64_t(chunk.size()) > _setup.maxBlockBytes)
        throw RefusedCall(Reason::Full, fmt::format("A block holds at most {} bytes", _setup.maxBlockBytes));
    std::int64_t inGroup = 0, inAll = 0;
    // Unfinished blocks count too, including this one's earlier chunks.
    for (const auto& [serial, stored] : _blocks) {
        inAll += stored.size;
        if (stored.groupId == groupId) inGroup += stored.size;
    }
    if (inGroup + std::int64_t(chunk.size()) > limits.bytesPerGroup) {
        Refusals().Refused(upload.address, "a data group's growth past its limit");
        throw RefusedCall(Reason::Full, fmt::format("A data group holds at most {} bytes", limits.bytesPerGroup));
    }
    if (inAll + std::int64_t(chunk.size()) > limits.diskBytes) {
        Refusals().Refused(upload.address, "shared data past the disk's limit");
        throw RefusedCall(Reason::Full, "The shared data is full");
    }
    {
        // Appending creates the file on the first chunk, even an empty one, so an empty block also
        // has a file to open.
        std::ofstream file(FileOf(upload.serial), std::ios::binary | std::ios::app);
        file.write(chunk.data(), std::streamsize(chunk.size()));
        if (!file.flush()) throw std::runtime_error("The data folder cannot be written");
    }
    // Counted only once the bytes are flushed, as `Open` takes this size for the file's length.
    block.size += std::int64_t(chunk.size());
    if (!isLast) return std::nullopt;
    EndUploadLocked(upload);
    do block.id = RandomSecret();
    while (_finished.contains(block.id));
    _finished[block.id] = upload.serial;
    return block.id;
}

// Drops an address at zero, so the map holds no addresses that have gone quiet: 2 becomes 1 and
// stays, 1 becomes 0 and goes.
void SharedDataTable::EndUploadLocked(const Upload& upload) {
    if (const auto found = _uploading.find(upload.address); found != _uploading.end() && --found->second <= 0)
        _uploading.erase(found);
}

void SharedDataTable::Abandon(const Upload& upload) {
    const std::scoped_lock lock(_mutex);
    const auto found = _blocks.find(upload.serial);
    // A block missing here lapsed with its group, which left the address's count untouched, so the
    // place is given back now. A finished block gave its place back with its last chunk and must
    // not do so twice.
    if (upload.serial != 0 && (found == _blocks.end() || found->second.id.empty())) EndUploadLocked(upload);
    if (found == _blocks.end() || !found->second.id.empty()) return;
    if (const auto group = _groups.find(found->second.groupId); group != _groups.end())
        group->second.blocks.erase(upload.serial);
    RemoveBlockLocked(upload.serial);
}

// Finds finished blocks only. The serial is always in `_blocks` too, since both entries are erased
// together.
std::uint64_t SharedDataTable::FinishedBlock(const std::string& dataId) {
    const auto found = _finished.find(dataId);
    if (found == _finished.end()) throw RefusedCall(Reason::NotFound, "There is no such data, or its group has lapsed");
    return found->second;
}

SharedDataTable::Reading SharedDataTable::Open(const std::string& dataId) {
    Reading reading;
    // Shared because `std::function` needs a callable that can be copied, and a stream cannot be.
    auto file = std::make_shared<std::ifstream>();
    {
        const std::scoped_lock lock(_mutex);
        RemoveLapsedLocked();
        const std::uint64_t serial = FinishedBlock(dataId);
        reading.size = _blocks.at(serial).size;
        // Opened under the lock, so that a deletion cannot come between finding the file and opening it.
        file->open(FileOf(serial), std::ios::binary);
    }
    if (!*file) throw std::runtime_error("A block of shared data could not be opened");
    reading.next = [file, left = reading.size](std::string& piece) mutable {
        // A block of 10 MiB comes as pieces of 4, 4 and 2 MiB. A file shorter than the recorded
        // size makes the read fail, which gives false.
        piece.resize(std::size_t(std::min(left, LargestPiece)));
        left -= std::ssize(piece);
        return bool(file->read(piece.data(), std::streamsize(piece.size())));
    };
    return reading;
}

void SharedDataTable::Delete(const std::string& dataId) {
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
    const std::uint64_t serial = FinishedBlock(dataId);
    if (const auto group = _groups.find(_blocks.at(serial).groupId); group != _groups.end())
        group->second.blocks.erase(serial);
    RemoveBlockLocked(serial);
}

void SharedDataTable::RemoveLapsed() {
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
}

void SharedDataTable::RemoveLapsedLocked() {
    const auto now = _setup.now();
    for (auto group = _groups.begin(); group != _groups.end();) {
        // A group lapses at the very moment its time is reached, not after it.
        if (group->second.lapses > now) {
            ++group;
            continue;
        }
        for (const std::uint64_t serial : group->second.blocks) RemoveBlockLocked(serial);
        group = _groups.erase(group);
    }
}

// Leaves the group's own set of serials alone, because the sweep is walking that set when it calls
// this; `Abandon` and `Delete` erase the serial there themselves.
void SharedDataTable::RemoveBlockLocked(std::uint64_t serial) {
    if (const auto block = _blocks.find(serial); block != _blocks.end()) {
        _finished.erase(block->second.id);
        _blocks.erase(block);
    }
    std::error_code error;
    // A file that was never created is no error. Other failures are only logged, so that one
    // stubborn file does not fail the unrelated call that set off the sweep.
    std::filesystem::remove(FileOf(serial), error);
    if (error) Engine::Log::Warning("A block's file cannot be removed: {}", error.message());
}

int SharedDataTable::GroupCount() {
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
    return int(_groups.size());
}

std::int64_t SharedDataTable::StoredBytes() {
    const std::scoped_lock lock(_mutex);
    RemoveLapsedLocked();
    std::int64_t bytes = 0;
    for (const auto& [serial, block] : _blocks) bytes += block.size;
    return bytes;
}

} // namespace Services
