// Memory for large pixel buffers, mapped from the system and given back to it whole when they
// go. Kept in the heap, a large buffer that is freed stays resident as free heap: at the top of a
// worker thread's arena, or in the main heap until the next trim.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Zeroed pages of at least `bytes`; throws std::bad_alloc when the system has none.
std::uint8_t* systemPages(std::size_t bytes);
void returnSystemPages(std::uint8_t* pages, std::size_t bytes) noexcept;

} // namespace platform
