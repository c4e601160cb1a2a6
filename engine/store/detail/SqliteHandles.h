#pragma once

#include <memory>
#include <string>

// Owning handles for SQLite objects, for the store's own sources only: the
// library types are only declared here, so including this pulls in no SQLite header.
struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};

using SqlitePtr = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatementPtr = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Runs fixed SQL (never built from data). On failure fills `error` and returns
// the SQLite result code; returns SQLITE_OK (0) on success.
int SqliteExec(sqlite3* db, const char* sql, std::string& error);

// Prepares fixed SQL; nullptr (and `error`) on failure.
SqliteStatementPtr SqlitePrepare(sqlite3* db, const char* sql, std::string& error);

// "<message> (code N)" for the connection's latest error.
std::string SqliteErrorText(sqlite3* db);

}  // namespace engine
