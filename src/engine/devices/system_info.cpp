/*
 * Multiplies physical pages by page size and shifts the bytes to megabytes.
 */
#include "engine/devices/system_info.h"

#include <unistd.h>

namespace Engine {

int SystemInfo::MemorySize() {
    return int(::sysconf(_SC_PHYS_PAGES) * ::sysconf(_SC_PAGESIZE) >> 20);
}

} // namespace Engine
