// Whether this build can run work on another thread: a browser page built without workers cannot.
#pragma once

#include <future>

namespace Threads {
#ifdef __EMSCRIPTEN__
inline constexpr bool AVAILABLE = false;
#else
inline constexpr bool AVAILABLE = true;
#endif
// For work made ahead: on a worker where there are threads; elsewhere it runs when its result is first
// waited for (std::async's own threads never start in such a build and its wait never ends).
inline constexpr std::launch AHEAD = AVAILABLE ? std::launch::async : std::launch::deferred;
}  // namespace Threads
