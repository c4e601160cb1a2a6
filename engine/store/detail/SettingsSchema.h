#pragma once

#include "engine/store/SettingsStore.h"

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The tables of the settings database, as the store and its file keeping both
// see them. Every statement is fixed text; keys and values only ever travel as
// bound parameters, so no key can change what the SQL does.
//
// `settings` holds the records. `store_meta` holds the store's own bookkeeping:
// `commits` counts the transactions that ever reached the file, so a copy of the
// database (a backup, a file put back with an old journal) says how recent it
// is. It is never loaded as a setting, so dumps and exports do not carry it.
namespace settings_schema {

extern const char* const kCreateTable;
extern const char* const kCreateMeta;
extern const char* const kUpsert;
extern const char* const kDelete;
extern const char* const kSelectAll;
// Adds one to the counter; run inside every commit's transaction.
extern const char* const kBumpCommits;

// Type tags as stored, readable from the sqlite3 shell, in SettingType order.
extern const char* const kTypeTags[3];

std::string ColumnBytes(sqlite3_stmt* statement, int column);

// The row of kSelectAll as a value, or false when the row is not one we wrote.
bool ReadValue(sqlite3_stmt* row, const std::string& tag, SettingValue& out);

// The commit counter of an open database: 0 when it has none yet (a database
// from before the counter, or one never committed to); -1 when it cannot be read.
int64_t ReadCommits(sqlite3* db);

// Creates the bookkeeping table if needed and raises the counter to at least
// `commits`; false with `error` on failure.
bool SeedCommits(sqlite3* db, int64_t commits, std::string& error);

}  // namespace settings_schema
}  // namespace engine
