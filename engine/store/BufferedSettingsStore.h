#pragma once

#include "engine/store/SettingsStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Changes waiting for the next commit: a value to write, or nullopt to delete.
using SettingsChanges = std::map<std::string, std::optional<SettingValue>, std::less<>>;

// The part both stores share: the in-memory values that reads see, the changes
// not yet committed, and what happens when a commit fails (the changes stay,
// the failure is logged once per run of failures, the next frame retries).
// A backend only says how one batch of changes reaches storage.
class ABufferedSettingsStore : public ISettingsStore {
public:
    const SettingValue* Find(std::string_view key) const override;
    void Set(std::string_view key, SettingValue value) override;
    void DeleteKey(std::string_view key) override;
    std::vector<std::string> Keys() const override;

    void CommitFrame() override;
    bool Flush() override;

    bool HasPendingChanges() const override { return !_pending.empty(); }
    bool LastCommitSucceeded() const override { return _lastCommitSucceeded; }
    const std::string& LastCommitError() const override { return _lastError; }

    // Transactions that reached storage since construction.
    int64_t CommitCount() const { return _commitCount; }

protected:
    // Writes every change in one transaction: all of them or none. On failure
    // fills `error` and returns false.
    virtual bool WriteChanges(const SettingsChanges& changes, std::string& error) = 0;

    // Takes what storage holds as the current values. Changes still pending
    // stay on top of them, so nothing set earlier is lost.
    void ReplaceStoredValues(SettingsMap stored);
    // Storage is known to refuse writes before any commit tried (it cannot be
    // opened): reported as a failed commit, so the player hears of it at once.
    void ReportUnwritable(std::string error);

private:
    bool TryCommit(bool logEveryFailure);

    SettingsMap _values;
    SettingsChanges _pending;
    bool _lastCommitSucceeded = false;
    std::string _lastError;
    int64_t _failedAttempts = 0;
    int64_t _commitCount = 0;
};

}  // namespace engine
