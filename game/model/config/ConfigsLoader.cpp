/*
 * Builds a complete Configs from a folder of JSON files, or reports the first problem as text.
 * Load lists and sorts the files, and each one passes through ReadText and Parse before its "type"
 * member selects a reader from the record table. The records gather in a local Configs, and the
 * caller's object is replaced only after every type has been found. The helpers return false with
 * the error text set, and Load passes that straight on.
 */
#include "game/model/config/ConfigsLoader.h"

#include "engine/data/JsonRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

// Far above any real record; keeps a stray huge file from exhausting memory.
constexpr uintmax_t kMaxFileBytes = 16u << 20;

// Ties a "type" name in the files to the function that fills the matching Configs member.
struct RecordType {
    const char* Name;
    void (*Read)(Configs& into, const engine::JsonRead& at);
};

// A record's position here is also its index in Load's declaredIn, and the final check demands a
// file for every entry, so adding a type makes its file mandatory.
constexpr std::array<RecordType, 6> kRecordTypes{{
    {"CameraConfig", [](Configs& c, const engine::JsonRead& at) { c.Camera.Read(at); }},
    {"AssetsConfig", [](Configs& c, const engine::JsonRead& at) { c.Assets.Read(at); }},
    {"MapsConfig", [](Configs& c, const engine::JsonRead& at) { c.Maps.Read(at); }},
    {"FacilitiesConfig", [](Configs& c, const engine::JsonRead& at) { c.Facilities.Read(at); }},
    {"PlayerParametersConfig",
     [](Configs& c, const engine::JsonRead& at) { c.PlayerParameters.Read(at); }},
    {"ConsentConfig", [](Configs& c, const engine::JsonRead& at) { c.Consent.Read(at); }},
}};

// Errors name files as "<folder name>/<file name>", which reads the same on every machine.
std::string FolderLabel(const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    // A trailing separator leaves an empty last part: "Data/Configs/" has to step up to its parent
    // path to yield "Configs".
    if (normal.filename().empty()) normal = normal.parent_path();
    const std::string name = normal.filename().string();
    return name.empty() ? folder.string() : name;
}

bool ReadText(const fs::path& file, const std::string& label, std::string& text,
              std::string& error) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        error = label + ": cannot read: " + ec.message();
        return false;
    }
    // The limit itself is allowed: 16777216 bytes pass, one more is refused before anything is
    // read.
    if (size > kMaxFileBytes) {
        error = label + ": file too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Catches a file that could not be opened although its size was known: the stream is then
    // neither good nor at its end.
    if (!in.good() && !in.eof()) {
        error = label + ": cannot read the file";
        return false;
    }
    return true;
}

bool Parse(const std::string& text, const std::string& label, nlohmann::json& document,
           std::string& error) {
    // The library reports bad syntax by throwing; catching it here turns it into the error text
    // that Load returns.
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string message = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (!message.empty() && message.front() == '[') {
            const size_t close = message.find("] ");
            if (close != std::string::npos) message.erase(0, close + 2);
        }
        error = label + ": invalid JSON: " + message;
        return false;
    }
    if (!document.is_object()) {
        error = label + ": expected an object {\"type\": ..., ...}";
        return false;
    }
    return true;
}

}  // namespace

bool ConfigsLoader::Load(const fs::path& folder, Configs& out, std::string& error) {
    const std::string label = FolderLabel(folder);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = label + ": no such folder: " + folder.string();
        return false;
    }
    std::vector<fs::path> files;
    // The error-code form of increment is used because ++ may throw; an error ends the loop and is
    // reported below.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so an entry whose kind cannot be read is skipped without ending the
        // listing.
        std::error_code typeError;
        if (it->path().extension() == ".json" && it->is_regular_file(typeError)) {
            files.push_back(it->path());
        }
    }
    if (ec) {
        error = label + ": cannot list the folder: " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the same folder report the same first error
    // each time.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });

    Configs loaded;
    std::array<std::string, kRecordTypes.size()> declaredIn;
    for (const fs::path& file : files) {
        const std::string fileLabel = label + "/" + file.filename().string();
        std::string text;
        nlohmann::json document;
        if (!ReadText(file, fileLabel, text, error) || !Parse(text, fileLabel, document, error)) {
            return false;
        }
        const engine::JsonRead at(document, fileLabel);
        std::string type;
        // Get returning false while the reader is still Ok means the member is absent, not
        // malformed.
        if (!at.Get("type", type) && at.Ok()) {
            at.FailAt("type", "missing: the record type, for example \"MapsConfig\"");
        }
        // The table size stands for "not found", as no valid index reaches it.
        size_t index = kRecordTypes.size();
        for (size_t i = 0; i < kRecordTypes.size(); ++i) {
            if (type == kRecordTypes[i].Name) index = i;
        }
        if (at.Ok() && index == kRecordTypes.size()) {
            at.FailAt("type", "unknown record type \"" + type + "\"");
        } else if (at.Ok() && !declaredIn[index].empty()) {
            at.FailAt("type",
                      "a second " + type + " record (the first is in " + declaredIn[index] + ")");
        }
        // The index is usable only while no error is set: an unknown type leaves it one past the
        // table's end.
        if (at.Ok()) {
            kRecordTypes[index].Read(loaded, at);
            // Must come after the record's own Read, since until then its members have not been
            // asked for.
            at.FailOnUnreadMembers();
        }
        if (!at.Ok()) {
            error = at.Error();
            return false;
        }
        // Holds the file label rather than a flag, so a second record of the type can name the
        // first one's file.
        declaredIn[index] = fileLabel;
    }
    // Reports the first absent type in table order.
    for (size_t i = 0; i < kRecordTypes.size(); ++i) {
        if (declaredIn[i].empty()) {
            error = label + ": no " + kRecordTypes[i].Name + " record (a file {\"type\": \"" +
                    kRecordTypes[i].Name + "\", ...})";
            return false;
        }
    }
    out = std::move(loaded);
    return true;
}

}  // namespace game
