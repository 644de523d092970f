/*
 * Gathers a block's pieces into one string for callers that want it whole, and throws when a piece
 * cannot be read.
 */
#include "services/shared_data/shared_data_store.h"

#include <stdexcept>

namespace Services {

std::string SharedDataStore::Read(const std::string& dataId) {
    Reading reading = Open(dataId);
    std::string block, piece;
    while (std::ssize(block) < reading.size) {
        if (!reading.next(piece)) throw std::runtime_error("A block of shared data could not be read");
        block += piece;
    }
    return block;
}

} // namespace Services
