/*
 * Maps two analytics enums to constant texts, so callers get string literals they never free.
 */
#include "game/analytics/AnalyticsTypes.h"

namespace game {

const char* ToString(eGdprStatus value) {
    switch (value) {
        case eGdprStatus::show:
            return "show";
        case eGdprStatus::accept:
            return "accept";
    }
    // A number cast to the enum, such as 2, ends up here.
    return "";
}

const char* ToString(eMapTrackType value) {
    switch (value) {
        case eMapTrackType::unlocked:
            return "unlocked";
        case eMapTrackType::loaded:
            return "loaded";
    }
    return "";
}

}  // namespace game
