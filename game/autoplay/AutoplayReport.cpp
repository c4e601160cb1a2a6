/*
 * Writes the bot's progress as CSV rows and tracks the longest stretch without an affordable
 * upgrade. NoteAffordable opens, extends and closes a wait as the plans report in; Row prints the
 * longest one and begins the next interval. Both take the time from the caller and subtract across
 * calls, so they need the same clock.
 */
#include "game/autoplay/AutoplayReport.h"

#include "engine/core/Log.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/ProgressionModel.h"

#include <algorithm>
#include <cmath>

namespace game {

AutoplayReport::AutoplayReport(const std::string& file) {
    _csv = std::fopen(file.c_str(), "w");
    if (!_csv) engine::Log::Error("autoplay: cannot write the report ", file);
}

AutoplayReport::~AutoplayReport() {
    if (_csv) std::fclose(_csv);
}

void AutoplayReport::NoteAffordable(double now, bool affordable) {
    if (affordable) {
        // A wait ends now, not at the last plan that saw it.
        if (_unaffordableSince >= 0)
            _longestWait = std::max(_longestWait, now - _unaffordableSince);
        _unaffordableSince = -1;
        return;
    }
    // The start is set once per wait, with -1 meaning none is open, so repeated calls lengthen the
    // same wait.
    if (_unaffordableSince < 0) _unaffordableSince = now;
    _longestWait = std::max(_longestWait, now - _unaffordableSince);
}

void AutoplayReport::Row(double now, const char* goal, double money, const MapsModel& maps,
                         const ProgressionModel& progression, const PlayerParametersModel* needs) {
    if (!_csv) return;
    // One level and one processings column per facility of the game.
    if (!_wroteHeader) {
        _wroteHeader = true;
        std::fprintf(_csv,
                     "game_time_s,map,player_level,money,xp,happiness,hunger,goal,upgrade_wait_s");
        for (const auto& member : EnumMembers<eFacility>()) {
            if (member.Value != eFacility::Undefined)
                std::fprintf(_csv, ",%s,%s_processings", member.Name, member.Name);
        }
        std::fprintf(_csv, "\n");
    }
    std::fprintf(_csv, "%.0f,%s,%d,%.0f,%.0f", now, ToString(maps.LoadedMap()),
                 progression.CurrentLevel(), money, progression.CurrentXp());
    // A need that does not run down on this map is left empty.
    for (ePlayerParam need : {ePlayerParam::Happiness, ePlayerParam::Hunger}) {
        if (needs && needs->IsPlayerParamActive(need)) {
            std::fprintf(_csv, ",%.3f", needs->GetPlayerParamValue(need));
        } else {
            std::fprintf(_csv, ",");
        }
    }
    std::fprintf(_csv, ",%s,%.0f", goal, _longestWait);
    // An open wait keeps its full length across rows: begun at 40 and still open at the row for
    // 60, it carries 20 over, and if it ends at 70 the next row shows at least 30.
    _longestWait = _unaffordableSince >= 0 ? now - _unaffordableSince : 0;
    // Must follow the header's order and skip the same value, or cells land under the wrong
    // facility.
    for (const auto& member : EnumMembers<eFacility>()) {
        if (member.Value == eFacility::Undefined) continue;
        if (auto f = maps.GetFacility(member.Value)) {
            std::fprintf(_csv, ",%d,%.0f", f->Level(), f->ProcessingsTotal());
        } else {
            std::fprintf(_csv, ",,");
        }
    }
    std::fprintf(_csv, "\n");
    // Flushed per row, so finished rows can be read while the game still runs.
    std::fflush(_csv);
}

}  // namespace game
