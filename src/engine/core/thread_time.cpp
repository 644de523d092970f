/*
 * Reads the calling thread's CPU clock and joins its seconds and nanoseconds into one duration.
 */
#include "engine/core/thread_time.h"

#include <ctime>

namespace Engine {

std::chrono::nanoseconds ThreadTime() {
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

} // namespace Engine
