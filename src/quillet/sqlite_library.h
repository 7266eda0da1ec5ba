// SQLite, loaded when the layout cache is first opened (after start-up's first frame, which lays
// out no article) rather than with the program.
#pragma once

#include <sqlite3.h>
#include <string>

namespace quillet {

// The calls the layout cache makes, by their names without the "sqlite3_" prefix.
#define QUILLET_SQLITE_CALLS(CALL)                                                                 \
    CALL(open)                                                                                     \
    CALL(close)                                                                                    \
    CALL(close_v2)                                                                                 \
    CALL(exec)                                                                                     \
    CALL(errmsg)                                                                                   \
    CALL(errstr)                                                                                   \
    CALL(prepare_v2)                                                                               \
    CALL(finalize)                                                                                 \
    CALL(bind_text)                                                                                \
    CALL(bind_double)                                                                              \
    CALL(step)                                                                                     \
    CALL(column_text)                                                                              \
    CALL(column_bytes)

struct SqliteCalls {
#define QUILLET_SQLITE_MEMBER(name) decltype(&::sqlite3_##name) name = nullptr;
    QUILLET_SQLITE_CALLS(QUILLET_SQLITE_MEMBER)
#undef QUILLET_SQLITE_MEMBER
};

// Loaded on the first call; null (with `error`) when the library or one of the calls is missing.
const SqliteCalls* sqliteCalls(std::string& error);

} // namespace quillet
