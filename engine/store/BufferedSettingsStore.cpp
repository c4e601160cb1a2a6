/*
 * Serves settings from memory and saves them in batches. _values answers reads at once, while
 * _pending holds the latest unsaved change of each key, with nullopt for a deletion. Set and
 * DeleteKey update both maps; CommitFrame and Flush pass the batch to WriteChanges, and it is
 * cleared only when that succeeds, so a failed batch stays for the next attempt.
 */
#include "engine/store/BufferedSettingsStore.h"

#include "engine/core/Log.h"

#include <bit>

namespace engine {
namespace {

// Bitwise for floats, so storing -0.0 over 0.0 (or a NaN) still counts as a change.
bool SameValue(const SettingValue& a, const SettingValue& b) {
    if (a.index() != b.index()) return false;
    if (const double* x = std::get_if<double>(&a)) {
        // The index check above ensures b holds a double too, so std::get cannot throw.
        return std::bit_cast<uint64_t>(*x) == std::bit_cast<uint64_t>(std::get<double>(b));
    }
    return a == b;
}

}  // namespace

const SettingValue* ABufferedSettingsStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void ABufferedSettingsStore::Set(std::string_view key, SettingValue value) {
    auto it = _values.find(key);
    if (it != _values.end()) {
        // Rewriting the same value (the game saves every record on focus loss)
        // needs no transaction: storage or the pending change already holds it.
        if (SameValue(it->second, value)) return;
        it->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
    // Overwrites any earlier pending change to the key: setting 1 and then 2 before a commit
    // writes only 2.
    _pending.insert_or_assign(std::string(key), std::move(value));
}

void ABufferedSettingsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _pending.insert_or_assign(std::string(key), std::nullopt);
}

std::vector<std::string> ABufferedSettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values) keys.push_back(key);
    return keys;
}

void ABufferedSettingsStore::CommitFrame() {
    if (!_pending.empty()) TryCommit(false);
}

bool ABufferedSettingsStore::Flush() {
    if (_pending.empty()) return true;
    return TryCommit(true);
}

void ABufferedSettingsStore::ReplaceStoredValues(SettingsMap stored) {
    _values = std::move(stored);
    // Unsaved changes go back on top of the new values: with 1 stored and 2 pending, reads still
    // give 2, and a pending deletion keeps its key absent.
    for (const auto& [key, change] : _pending) {
        if (change) {
            _values.insert_or_assign(key, *change);
        } else {
            auto it = _values.find(key);
            if (it != _values.end()) _values.erase(it);
        }
    }
}

void ABufferedSettingsStore::ReportUnwritable(std::string error) {
    _lastCommitSucceeded = false;
    _lastError = error.empty() ? "unknown error" : std::move(error);
}

bool ABufferedSettingsStore::TryCommit(bool logEveryFailure) {
    std::string error;
    if (WriteChanges(_pending, error)) {
        if (_failedAttempts > 0) {
            Log::Info("settings saved again after ", _failedAttempts, " failed attempts");
        }
        _pending.clear();
        _lastCommitSucceeded = true;
        _lastError.clear();
        _failedAttempts = 0;
        ++_commitCount;
        return true;
    }
    _lastCommitSucceeded = false;
    _lastError = error.empty() ? "unknown error" : error;
    // A full disk or a held lock fails every frame; one line says it.
    if (_failedAttempts == 0 || logEveryFailure) {
        Log::Error("could not save ", _pending.size(), " settings changes (", _lastError,
                   "); keeping them in memory and retrying");
    }
    // Raised after the logging test, so CommitFrame reports the first failure in a row and stays
    // quiet until a success resets the count; Flush reports each one.
    ++_failedAttempts;
    return false;
}

}  // namespace engine
