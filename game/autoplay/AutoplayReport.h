#pragma once

#include "game/model/ModelFwd.h"

#include <cstdio>
#include <string>

namespace game {

// The bot's balance report: one CSV row per game minute with the map, the
// player's level, experience and money, both needs, the bot's goal, the
// longest wait for an affordable upgrade seen in that minute, and each
// facility's level and finished processings (empty while it is not on the map).
// scripts/balance-report draws it.
class AutoplayReport {
public:
    explicit AutoplayReport(const std::string& file);
    ~AutoplayReport();
    AutoplayReport(const AutoplayReport&) = delete;
    AutoplayReport& operator=(const AutoplayReport&) = delete;

    // Called at each plan: whether some upgrade in sight could be paid now
    // with the wallet and the money lying in stacks.
    void NoteAffordable(double now, bool affordable);
    void Row(double now, const char* goal, double money, const MapsModel& maps,
             const ProgressionModel& progression, const PlayerParametersModel* needs);

private:
    std::FILE* _csv = nullptr;
    bool _wroteHeader = false;
    double _unaffordableSince = -1;
    double _longestWait = 0;  // since the last row
};

}  // namespace game
