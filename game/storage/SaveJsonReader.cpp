/*
 * Walks a parsed JSON document and copies values out with type and range checks. Member and At
 * make child readers that share one State, so a failure deep inside a list shows in the root
 * reader's Ok. A missing value is a reader holding a null pointer, which the read methods skip
 * without an error. The checks go through Expect, which also returns false once an error is
 * recorded, so later reads leave their targets unchanged.
 */
#include "game/storage/SaveJsonReader.h"

#include <cmath>
#include <limits>

namespace game {

SaveJsonReader::SaveJsonReader(const nlohmann::json& document)
    : _state(std::make_shared<State>()), _value(&document) {}

SaveJsonReader::SaveJsonReader(std::shared_ptr<State> state, const nlohmann::json* value,
                               std::string path)
    : _state(std::move(state)), _value(value), _path(std::move(path)) {}

void SaveJsonReader::Fail(std::string_view message) const {
    if (!_state->Error.empty()) return;
    _state->Error = _path.empty() ? std::string(message) : _path + ": " + std::string(message);
}

bool SaveJsonReader::Expect(bool condition, const char* expected) const {
    if (!condition) Fail(std::string("expected ") + expected);
    return condition && Ok();
}

bool SaveJsonReader::Has(std::string_view member) const {
    return IsObject() && _value->find(member) != _value->end();
}

SaveJsonReader SaveJsonReader::Member(std::string_view member) const {
    std::string path = _path.empty() ? std::string(member) : _path + "." + std::string(member);
    if (!IsObject()) return SaveJsonReader(_state, nullptr, std::move(path));
    auto it = _value->find(member);
    // An explicit JSON null counts as present: it gets a real pointer and then fails the type
    // check, unlike an absent member.
    return SaveJsonReader(_state, it == _value->end() ? nullptr : &*it, std::move(path));
}

SaveJsonReader SaveJsonReader::At(size_t index) const {
    // Element 2 of "Maps" is named "Maps[2]", and its member "Id" becomes "Maps[2].Id" in an
    // error.
    std::string path = _path + "[" + std::to_string(index) + "]";
    const bool inside = _value && _value->is_array() && index < _value->size();
    return SaveJsonReader(_state, inside ? &(*_value)[index] : nullptr, std::move(path));
}

bool SaveJsonReader::ReadInt64(int64_t& out) const {
    if (IsMissing()) return false;
    // The parser keeps non-negative integers as unsigned, so 5 is read here and -5 below.
    // 9223372036854775808 is one past the int64_t maximum and would turn negative in the cast, so
    // it is refused first.
    if (_value->is_number_unsigned()) {
        const auto value = _value->get<uint64_t>();
        if (!Expect(value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()),
                    "a 64-bit integer")) {
            return false;
        }
        out = static_cast<int64_t>(value);
        return true;
    }
    if (!Expect(_value->is_number_integer(), "an integer")) return false;
    out = _value->get<int64_t>();
    return true;
}

bool SaveJsonReader::ReadInt32(int32_t& out) const {
    // Reading into 64 bits first lets 3000000000 be refused instead of wrapping to -1294967296.
    int64_t value = 0;
    if (!ReadInt64(value)) return false;
    if (!Expect(value >= std::numeric_limits<int32_t>::min() &&
                    value <= std::numeric_limits<int32_t>::max(),
                "a 32-bit integer")) {
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

bool SaveJsonReader::ReadDouble(double& out) const {
    if (IsMissing()) return false;
    if (!Expect(_value->is_number(), "a number")) return false;
    const double value = _value->get<double>();
    if (!Expect(std::isfinite(value), "a finite number")) return false;
    out = value;
    return true;
}

void SaveJsonReader::Get(std::string_view member, bool& out) const {
    SaveJsonReader at = Member(member);
    // The missing test has to come first, because the type test dereferences _value.
    if (at.IsMissing() || !at.Expect(at._value->is_boolean(), "true or false")) return;
    out = at._value->get<bool>();
}

void SaveJsonReader::Get(std::string_view member, int32_t& out) const {
    Member(member).ReadInt32(out);
}

void SaveJsonReader::Get(std::string_view member, int64_t& out) const {
    Member(member).ReadInt64(out);
}

void SaveJsonReader::Get(std::string_view member, float& out) const {
    SaveJsonReader at = Member(member);
    double value = 0;
    if (!at.ReadDouble(value)) return;
    // 1e39 is a finite double but lies above the float maximum of about 3.4e38, and converting
    // such a value is undefined behaviour, so the range is checked before the cast.
    if (!at.Expect(std::fabs(value) <= std::numeric_limits<float>::max(),
                   "a number in the float range"))
        return;
    out = static_cast<float>(value);
}

void SaveJsonReader::Get(std::string_view member, double& out) const {
    Member(member).ReadDouble(out);
}

}  // namespace game
