/*
 * Evaluates balance values that follow different formulas over different level ranges.
 * ReadSegments loads a list and checks its order, Select picks the segment for a level, and
 * GetValue computes from it; RoundHalfToEven is a separate helper for whole results.
 */
#include "game/model/config/BalanceFormula.h"

#include "engine/data/JsonRead.h"

#include <cmath>
#include <string>

namespace game {

BalanceFormula::BalanceFormula(eFormulaType type, int32_t fromLevel, double k, double b)
    : _formulaType(type), _fromLevel(fromLevel), _k(k), _b(b) {}

double BalanceFormula::GetValue(int32_t level) const {
    switch (_formulaType) {
        case eFormulaType::Static:
            return _k;
        case eFormulaType::KoefSqMultiply_PlusBonus: {
            // level * level as a 32-bit signed product that wraps, done in unsigned arithmetic
            // so that a huge level does not overflow a signed int.
            const uint32_t u = static_cast<uint32_t>(level);
            // Level 50000 squares to 2500000000, which wraps to -1794967296.
            const int32_t square = static_cast<int32_t>(u * u);
            // With K 2.5 and B 0.5, level 3 gives 2.5 * 9 + 0.5 = 23.
            return _k * static_cast<double>(square) + _b;
        }
        default:
            return 0;
    }
}

const BalanceFormula& BalanceFormula::Select(const std::vector<BalanceFormula>& segments,
                                             int32_t level) {
    // Static, because the result is returned by reference and must outlive the call.
    static const BalanceFormula none;
    if (segments.empty()) return none;
    const BalanceFormula* chosen = &segments.front();
    for (const BalanceFormula& segment : segments) {
        // No early exit: the last match wins. With from-levels 1, 10 and 20, level 15 picks the
        // second and level 0 keeps the first.
        if (segment._fromLevel <= level) chosen = &segment;
    }
    return *chosen;
}

double BalanceFormula::RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1;
    // At a tie the even neighbour wins: -2.5 has floor -3, which is odd, so the result is -2.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

void BalanceFormula::Read(const engine::JsonRead& at) {
    // Without a type a segment silently reads 0, so it must be written, even as None.
    at.Get("FormulaType", _formulaType);
    if (at.Ok() && !at.Has("FormulaType")) {
        at.FailAt("FormulaType", "missing (None, KoefSqMultiply_PlusBonus or Static)");
    }
    at.Get("FromLevel", _fromLevel);
    at.Get("K", _k);
    at.Get("B", _b);
}

void BalanceFormula::ReadSegments(const engine::JsonRead& owner, std::string_view member,
                                  std::vector<BalanceFormula>& out) {
    const engine::JsonRead list = owner.Member(member);
    list.ReadList(out, [](const engine::JsonRead& at, BalanceFormula& f) { f.Read(at); });
    if (!owner.Ok()) return;
    if (out.empty()) {
        list.Fail("needs at least one segment");
        return;
    }
    for (size_t i = 1; i < out.size(); ++i) {
        // Equal levels are refused too: 1, 10, 10 fails at index 2, as the earlier of the two
        // could never be chosen.
        if (out[i]._fromLevel <= out[i - 1]._fromLevel) {
            list.At(i).FailAt("FromLevel", std::to_string(out[i]._fromLevel) +
                                               " is not above the previous segment's " +
                                               std::to_string(out[i - 1]._fromLevel));
            return;
        }
    }
}

}  // namespace game
