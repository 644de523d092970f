#include "services/shared_data/shared_data_store.h"

#include <stdexcept>

namespace Services {

std::string SharedDataStore::Read(const std::string& dataId) {
    Reading reading = Open(dataId);
    std::string block(std::size_t(reading.size), '\0');
    if (!reading.next(block)) throw std::runtime_error("A block of shared data could not be read");
    return block;
}

} // namespace Services
