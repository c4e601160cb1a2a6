/*
 * Gives SQLite connections and statements their deleters, and runs or prepares SQL with failures
 * turned into text. The text is taken right after the failing call, because a later call on the
 * same connection can replace it.
 */
#include "engine/store/detail/SqliteHandles.h"

#include <sqlite3.h>

namespace engine {

// The v2 close waits for unfinalized statements, so a connection handle may be destroyed before
// its statements.
void SqliteCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

int SqliteExec(sqlite3* db, const char* sql, std::string& error) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) error = SqliteErrorText(db);
    return rc;
}

SqliteStatementPtr SqlitePrepare(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = SqliteErrorText(db);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return SqliteStatementPtr(statement);
}

std::string SqliteErrorText(sqlite3* db) {
    if (!db) return "out of memory";
    return std::string(sqlite3_errmsg(db)) + " (code " +
           std::to_string(sqlite3_extended_errcode(db)) + ")";
}

}  // namespace engine
