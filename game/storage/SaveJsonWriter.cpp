/*
 * Builds compact JSON text by appending to _out, with BeforeValue placing the commas. _hasValue
 * holds one flag per open object or array, telling whether it already has an item; _afterKey says
 * that a key was just written and its value comes next. The caller has to match each Begin with
 * its End, as the End methods pop the stack unchecked, and to write a key before each value inside
 * an object.
 */
#include "game/storage/SaveJsonWriter.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {
namespace {

template <class F>
std::string FormatFloating(F value) {
    // JSON has no NaN or infinity, so NaN is stored as zero and an infinity as the largest finite
    // value of its sign.
    if (std::isnan(value)) return "0.0";
    if (std::isinf(value))
        value = value > 0 ? std::numeric_limits<F>::max() : std::numeric_limits<F>::lowest();
    char buffer[64];
    // Gives the shortest text that reads back as the same F, so the float 0.1f becomes "0.1" and
    // not the longer digits of its double value.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ptr);
    // 5 comes out as "5" and gets ".0" so that it stays a floating-point number in the text;
    // "1e+20" is left as it is.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and be taken for
        // control characters below.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace

std::string SaveJsonWriter::FormatFloat(float value) {
    return FormatFloating(value);
}
std::string SaveJsonWriter::FormatDouble(double value) {
    return FormatFloating(value);
}

void SaveJsonWriter::BeforeValue() {
    // In {"a":1,"b":2} the key "a" sets the object's flag, the value 1 only clears _afterKey, and
    // the key "b" finds the flag set and adds the comma.
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_hasValue.empty()) {
        if (_hasValue.back()) _out += ',';
        _hasValue.back() = true;
    }
}

void SaveJsonWriter::BeginObject() {
    BeforeValue();
    _out += '{';
    _hasValue.push_back(false);
}

void SaveJsonWriter::EndObject() {
    _out += '}';
    _hasValue.pop_back();
}

void SaveJsonWriter::BeginArray() {
    BeforeValue();
    _out += '[';
    _hasValue.push_back(false);
}

void SaveJsonWriter::EndArray() {
    _out += ']';
    _hasValue.pop_back();
}

void SaveJsonWriter::Key(std::string_view name) {
    BeforeValue();
    AppendEscaped(_out, name);
    _out += ':';
    _afterKey = true;
}

void SaveJsonWriter::Int(int64_t value) {
    BeforeValue();
    _out += std::to_string(value);
}

void SaveJsonWriter::Float(float value) {
    BeforeValue();
    _out += FormatFloat(value);
}

void SaveJsonWriter::Double(double value) {
    BeforeValue();
    _out += FormatDouble(value);
}

void SaveJsonWriter::Bool(bool value) {
    BeforeValue();
    _out += value ? "true" : "false";
}

void SaveJsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendEscaped(_out, value);
}

void SaveJsonWriter::IntMember(std::string_view name, int64_t value) {
    Key(name);
    Int(value);
}

void SaveJsonWriter::FloatMember(std::string_view name, float value) {
    Key(name);
    Float(value);
}

void SaveJsonWriter::DoubleMember(std::string_view name, double value) {
    Key(name);
    Double(value);
}

void SaveJsonWriter::BoolMember(std::string_view name, bool value) {
    Key(name);
    Bool(value);
}

}  // namespace game
