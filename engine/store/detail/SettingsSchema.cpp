/*
 * Supplies the fixed SQL of the settings database and the helpers that turn its rows and its
 * commit counter into C++ values. A stored value is described twice, by the tag in its row and by
 * SQLite's storage class, and reading accepts it only when the two agree. Reading the counter
 * leaves a database without the bookkeeping table as it is, while seeding creates the table first.
 */
#include "engine/store/detail/SettingsSchema.h"

#include "engine/store/detail/SqliteHandles.h"

#include <sqlite3.h>

#include <limits>

namespace engine::settings_schema {

// The value column has no declared type, so SQLite stores what was bound without converting it.
// ReadValue needs this: with a converting type, a float 1.0 could come back as an integer and be
// refused.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
const char* const kCreateMeta =
    "CREATE TABLE IF NOT EXISTS store_meta (name TEXT PRIMARY KEY NOT NULL, value INTEGER)";
const char* const kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
const char* const kDelete = "DELETE FROM settings WHERE key = ?1";
const char* const kSelectAll = "SELECT key, type, value FROM settings";
// The first run inserts 1; later runs hit the conflict branch, where the bare `value` is the
// number already stored.
const char* const kBumpCommits =
    "INSERT INTO store_meta (name, value) VALUES ('commits', 1) "
    "ON CONFLICT (name) DO UPDATE SET value = value + 1";

const char* const kTypeTags[3] = {"string", "int", "float"};

// The text is fetched before its size, because fetching may convert the column and change the byte
// count. Taking the size from SQLite keeps embedded zero bytes, and a NULL column gives an empty
// string.
std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                : std::string();
}

bool ReadValue(sqlite3_stmt* row, const std::string& tag, SettingValue& out) {
    // Read before ColumnBytes, since a text conversion would make the reported storage class
    // unreliable. On false, `out` is left unchanged.
    int storage = sqlite3_column_type(row, 2);
    if (tag == kTypeTags[0] && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
        out = ColumnBytes(row, 2);
    } else if (tag == kTypeTags[1] && storage == SQLITE_INTEGER) {
        out = static_cast<int64_t>(sqlite3_column_int64(row, 2));
    } else if (tag == kTypeTags[2] && storage == SQLITE_FLOAT) {
        out = sqlite3_column_double(row, 2);
    } else if (tag == kTypeTags[2] && storage == SQLITE_NULL) {
        // SQLite keeps a NaN as NULL.
        out = std::numeric_limits<double>::quiet_NaN();
    } else {
        return false;
    }
    return true;
}

int64_t ReadCommits(sqlite3* db) {
    std::string error;
    // Preparing a SELECT on a missing table fails like a real error, so the table is looked up
    // first to tell 0 from -1.
    SqliteStatementPtr lookup = SqlitePrepare(
        db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'store_meta'",
        error);
    if (!lookup || sqlite3_step(lookup.get()) != SQLITE_ROW) return -1;
    if (sqlite3_column_int(lookup.get(), 0) == 0) return 0;
    lookup.reset();
    SqliteStatementPtr read =
        SqlitePrepare(db, "SELECT value FROM store_meta WHERE name = 'commits'", error);
    if (!read) return -1;
    int rc = sqlite3_step(read.get());
    if (rc == SQLITE_DONE) return 0;
    if (rc != SQLITE_ROW || sqlite3_column_type(read.get(), 0) != SQLITE_INTEGER) return -1;
    return sqlite3_column_int64(read.get(), 0);
}

bool SeedCommits(sqlite3* db, int64_t commits, std::string& error) {
    if (SqliteExec(db, kCreateMeta, error) != SQLITE_OK) return false;
    // Keeps the larger number: with 7 stored, seeding 5 leaves 7 and seeding 9 gives 9.
    SqliteStatementPtr seed = SqlitePrepare(db,
                                            "INSERT INTO store_meta (name, value) VALUES "
                                            "('commits', ?1) ON CONFLICT (name) DO UPDATE SET "
                                            "value = max(value, excluded.value)",
                                            error);
    if (!seed) return false;
    sqlite3_bind_int64(seed.get(), 1, commits);
    if (sqlite3_step(seed.get()) != SQLITE_DONE) {
        error = SqliteErrorText(db);
        return false;
    }
    return true;
}

}  // namespace engine::settings_schema
