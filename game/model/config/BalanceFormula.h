#pragma once

#include "engine/core/Fwd.h"
#include "game/core/Enums.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

// One segment of a piecewise balance formula: from `ActiveFromLevel` on (until a later segment
// takes over) the value at a level is `K` for Static, K * level^2 + B for KoefSqMultiply_PlusBonus,
// and 0 for any other type.
//
// In JSON: {"FormulaType": "KoefSqMultiply_PlusBonus", "FromLevel": 1, "K": 2.5, "B": 0.5}.
// FormulaType is required; the other members default to 0.
class BalanceFormula {
public:
    BalanceFormula() = default;
    BalanceFormula(eFormulaType type, int32_t fromLevel, double k, double b = 0);

    eFormulaType FormulaType() const { return _formulaType; }
    int32_t ActiveFromLevel() const { return _fromLevel; }
    double K() const { return _k; }
    double B() const { return _b; }

    double GetValue(int32_t level) const;

    // The segment that applies at `level`: walking the list in order, the last segment whose
    // from-level is at most `level`; the first segment when none is. The list is not sorted
    // first. An empty list cannot be evaluated; it gives a None segment (value 0) rather than
    // reading past the list, and the loader refuses such lists anyway.
    static const BalanceFormula& Select(const std::vector<BalanceFormula>& segments, int32_t level);

    // To the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
    // -2.5 -> -2), whatever the floating-point rounding mode.
    static double RoundHalfToEven(double value);

    void Read(const engine::JsonRead& at);
    // Reads the list `member` of `owner`: it must hold at least one segment, in rising
    // FromLevel, since segment choice relies on that order.
    static void ReadSegments(const engine::JsonRead& owner, std::string_view member,
                             std::vector<BalanceFormula>& out);

private:
    eFormulaType _formulaType = eFormulaType::None;
    int32_t _fromLevel = 0;
    double _k = 0;
    double _b = 0;
};

}  // namespace game
