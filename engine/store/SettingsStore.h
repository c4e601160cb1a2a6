#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The kinds of stored value, in the order of SettingValue's alternatives.
enum class SettingType : int32_t { String = 0, Int = 1, Float = 2 };

using SettingValue = std::variant<std::string, int64_t, double>;
using SettingsMap = std::map<std::string, SettingValue, std::less<>>;
// Whether a stored record's value is one the game can use.
using SettingsRecordCheck = std::function<bool(const std::string& key, const SettingValue& value)>;

// Key-value settings that survive restarts; the game's saves live here.
//
// A key holds one value of one type. Reads see the latest Set at once, from
// memory; writes are buffered and reach storage together, in one transaction,
// when the frame loop calls CommitFrame at the end of the frame. A typed getter
// answers its fallback when the key is missing or holds another type.
// Main thread only.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    // The stored value, or nullptr. The pointer is valid until the next change.
    virtual const SettingValue* Find(std::string_view key) const = 0;
    virtual void Set(std::string_view key, SettingValue value) = 0;
    // Removing a missing key does nothing.
    virtual void DeleteKey(std::string_view key) = 0;
    // Every key, sorted bytewise.
    virtual std::vector<std::string> Keys() const = 0;

    // End of every frame: writes the frame's changes in one transaction, if
    // there are any. A failed write keeps them in memory and is retried by the
    // next call; it never blocks waiting for a busy database.
    virtual void CommitFrame() = 0;
    // Writes pending changes now, waiting a little for a busy database (quit,
    // command-line tools). True when nothing is left unwritten.
    virtual bool Flush() = 0;

    virtual bool HasPendingChanges() const = 0;
    // Whether the latest commit attempt reached storage; false before the first.
    virtual bool LastCommitSucceeded() const = 0;
    // Why the latest commit attempt failed, or why storage is known to refuse
    // writes before any attempt; empty after a success and before the first
    // attempt otherwise.
    virtual const std::string& LastCommitError() const = 0;

    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }

    std::string GetString(std::string_view key, std::string_view fallback = "") const {
        const SettingValue* v = Find(key);
        const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
        return s ? *s : std::string(fallback);
    }
    int64_t GetInt(std::string_view key, int64_t fallback = 0) const {
        const SettingValue* v = Find(key);
        const int64_t* i = v ? std::get_if<int64_t>(v) : nullptr;
        return i ? *i : fallback;
    }
    double GetFloat(std::string_view key, double fallback = 0) const {
        const SettingValue* v = Find(key);
        const double* d = v ? std::get_if<double>(v) : nullptr;
        return d ? *d : fallback;
    }

    void SetString(std::string_view key, std::string_view value) {
        Set(key, SettingValue(std::in_place_type<std::string>, value));
    }
    void SetInt(std::string_view key, int64_t value) { Set(key, SettingValue(value)); }
    void SetFloat(std::string_view key, double value) { Set(key, SettingValue(value)); }
};

}  // namespace engine
