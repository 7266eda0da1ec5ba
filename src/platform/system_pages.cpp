#include "platform/system_pages.h"

#include "platform/helper_threads.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#if defined(__unix__)
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>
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
    // Every page holding a part of the range goes: a piece of a larger mapping goes alone.
    munmap(pages, bytes);
#else
    (void)bytes;
    delete[] pages;
#endif
}

#if defined(__unix__)

namespace {

struct TouchedPages {
    std::mutex lock;
    std::thread toucher;
    std::atomic<bool> touched{false}; // the toucher has written every page
    std::uint8_t* next = nullptr;     // the first page nothing took
    std::size_t left = 0;
};

TouchedPages& touchedPages() {
    // Never destroyed: the exit handler below still joins the toucher.
    static TouchedPages* pages = new TouchedPages();
    return *pages;
}

std::size_t pageSize() {
    static const std::size_t size = std::size_t(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t wholePages(std::size_t bytes) {
    const std::size_t page = pageSize();
    return (bytes + page - 1) / page * page;
}

// Waits for the toucher; with the lock held.
void joinToucher(TouchedPages& t) {
    if (t.toucher.joinable()) {
        t.toucher.join();
    }
}

void joinToucherUnlocked() {
    TouchedPages& t = touchedPages();
    std::lock_guard<std::mutex> guard(t.lock);
    joinToucher(t);
}

} // namespace

void touchPagesAhead(std::size_t bytes) {
    static std::once_flag handlers;
    std::call_once(handlers, [] {
        // A child forked mid-touch gets no half-written state; nor does the exit.
        pthread_atfork(joinToucherUnlocked, nullptr, nullptr);
        std::atexit(joinToucherUnlocked);
    });
    TouchedPages& t = touchedPages();
    std::lock_guard<std::mutex> guard(t.lock);
    // Pages are left while they are being touched, and until taken or given back.
    if (bytes == 0 || t.left > 0) {
        return;
    }
    joinToucher(t); // an earlier one, whose pages were all taken
    bytes = wholePages(bytes);
    std::uint8_t* pages = nullptr;
    try {
        pages = systemPages(bytes);
    } catch (const std::bad_alloc&) {
        return;
    }
    t.next = pages;
    t.left = bytes;
    t.touched.store(false);
    try {
        t.toucher = std::thread([pages, bytes] {
            const HelperThread helper;
            const std::size_t page = pageSize();
            for (std::size_t at = 0; at < bytes; at += page) {
                // A write maps a page of its own (a read would map the shared zero page).
                reinterpret_cast<volatile std::uint8_t*>(pages)[at] = 0;
            }
            touchedPages().touched.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        // Without a thread they are still pages, touched where they are first drawn.
        t.touched.store(true);
    }
}

std::uint8_t* takeTouchedPages(std::size_t bytes) noexcept {
    TouchedPages& t = touchedPages();
    std::lock_guard<std::mutex> guard(t.lock);
    bytes = wholePages(bytes);
    if (!t.touched.load(std::memory_order_acquire) || bytes == 0 || bytes > t.left) {
        return nullptr;
    }
    std::uint8_t* taken = t.next;
    t.next += bytes;
    t.left -= bytes;
    return taken;
}

void returnUntakenPages() noexcept {
    TouchedPages& t = touchedPages();
    std::lock_guard<std::mutex> guard(t.lock);
    joinToucher(t);
    if (t.left > 0) {
        returnSystemPages(t.next, t.left);
    }
    t.next = nullptr;
    t.left = 0;
}

#else

void touchPagesAhead(std::size_t) {}

std::uint8_t* takeTouchedPages(std::size_t) noexcept {
    return nullptr;
}

void returnUntakenPages() noexcept {}

#endif

} // namespace platform
