#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Writes the compact JSON text of a saved record. Integers are written as
// integers; floats and doubles always read back as floating values ("1.0",
// "2.5e-07"), each in the shortest text that reads back as the same value of
// its own width. A value that is not finite has no JSON form: NaN is written
// as 0.0 and an infinity as the largest finite value of its sign, so the
// record stays readable.
class SaveJsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The member name of the next value; only inside an object.
    void Key(std::string_view name);

    void Int(int64_t value);
    void Float(float value);
    void Double(double value);
    void Bool(bool value);
    void String(std::string_view value);

    void IntMember(std::string_view name, int64_t value);
    void FloatMember(std::string_view name, float value);
    void DoubleMember(std::string_view name, double value);
    void BoolMember(std::string_view name, bool value);

    const std::string& Text() const { return _out; }

    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);

private:
    void BeforeValue();

    std::string _out;
    // Per open object or array: whether it has a value yet.
    std::vector<bool> _hasValue;
    bool _afterKey = false;
};

}  // namespace game
