/*
 * Opens the SQLite library at run time and hands out one shared table of its functions, filled on
 * the first successful call and reused afterwards.
 */
#include "quillet/sqlite_library.h"

#include <dlfcn.h>

namespace quillet {

const SqliteCalls* sqliteCalls(std::string& error) {
    static SqliteCalls calls;
    static bool loaded = false;
    if (loaded) {
        return &calls;
    }
    void* library = ::dlopen(LENTCAL_SQLITE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        error = std::string("cannot load SQLite: ") + (why ? why : "unknown error");
        return nullptr;
    }
    bool all = true;
// The name is made into a string, so open looks up "sqlite3_open"; one null pointer turns `all`
// false for the rest.
#define QUILLET_SQLITE_BIND(name)                                                                  \
    calls.name = reinterpret_cast<decltype(calls.name)>(::dlsym(library, "sqlite3_" #name));       \
    all = all && calls.name;
    QUILLET_SQLITE_CALLS(QUILLET_SQLITE_BIND)
#undef QUILLET_SQLITE_BIND
    if (!all) {
        error = "SQLite " LENTCAL_SQLITE_LIBRARY " lacks a call the layout cache makes";
        return nullptr;
    }
    // Set only once every pointer is bound, so a failed load is tried again on the next call.
    loaded = true;
    return &calls;
}

} // namespace quillet
