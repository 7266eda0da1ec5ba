#include "platform/system_pages.h"

#include <new>
#if defined(__unix__)
#include <sys/mman.h>
#endif

namespace platform {

std::uint8_t* systemPages(std::size_t bytes) {
#if defined(__unix__)
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        throw std::bad_alloc();
    }
    return static_cast<std::uint8_t*>(pages);
#else
    return new std::uint8_t[bytes](); // zeroed, as the system's pages are
#endif
}

void returnSystemPages(std::uint8_t* pages, std::size_t bytes) noexcept {
    if (!pages) {
        return;
    }
#if defined(__unix__)
    munmap(pages, bytes);
#else
    (void)bytes;
    delete[] pages;
#endif
}

} // namespace platform
