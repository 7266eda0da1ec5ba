// Memory for large pixel buffers, mapped from the system and given back to it whole when they
// go. Kept in the heap, a large buffer that is freed stays resident as free heap: at the top of a
// worker thread's arena, or in the main heap until the next trim.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Zeroed pages of at least `bytes`; throws std::bad_alloc when the system has none.
std::uint8_t* systemPages(std::size_t bytes);
// Gives back pages from systemPages or takeTouchedPages, `bytes` as they were asked for.
void returnSystemPages(std::uint8_t* pages, std::size_t bytes) noexcept;

// Pages touched ahead: `bytes` of zeroed pages, each written once on a thread of their own, so
// that the first large buffers of a run (a frame, the picture of a cached group) are taken
// without a page fault for each of their pages on the thread that draws them. Nothing when pages
// touched ahead are still kept.
void touchPagesAhead(std::size_t bytes);
// At least `bytes` (whole pages) of the pages touched ahead, still zero, when the touching has
// ended and that many are left; null otherwise. They go back with returnSystemPages.
std::uint8_t* takeTouchedPages(std::size_t bytes) noexcept;
// Gives back the pages touched ahead that nothing took, after waiting for the touching to end.
void returnUntakenPages() noexcept;

} // namespace platform
