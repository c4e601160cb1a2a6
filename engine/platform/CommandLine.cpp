/*
 * Parse checks the arguments against the declared options and stores each value as text; the
 * getters read that map afterwards and convert on request. A malformed number therefore passes
 * Parse and is reported by GetInt or GetDouble.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument '" + arg + "'";
            return false;
        }
        std::string name = arg.substr(2);
        std::string inlineValue;
        bool hasInline = false;
        // Only the first '=' splits: "--out=a=b" gives the name "out" and the value "a=b".
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasInline = true;
        }
        const Option* opt = nullptr;
        for (auto& o : _options) {
            if (o.name == name) opt = &o;
        }
        if (!opt) {
            error = "unknown option '--" + name + "' (see --help)";
            return false;
        }
        if (opt->value.empty()) {
            if (hasInline) {
                error = "option '--" + name + "' takes no value";
                return false;
            }
            _values[name] = "1";
            continue;
        }
        if (hasInline) {
            _values[name] = inlineValue;
        } else if (i + 1 < argc) {
            // Takes the next argument as it is, leading dashes included, so "--seconds -1" works;
            // the increment keeps the loop from reading it again as an option.
            _values[name] = argv[++i];
        } else {
            error = "option '--" + name + "' needs a value " + opt->value;
            return false;
        }
    }
    return true;
}

std::string CommandLine::Get(const std::string& name, const std::string& fallback) const {
    auto it = _values.find(name);
    return it == _values.end() ? fallback : it->second;
}

bool CommandLine::GetInt(const std::string& name, long long& out, std::string& error) const {
    std::string v = Get(name);
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole text must be used up: "12x" converts to 12 but stops at the x and is refused, with
    // 12 already in out. An option that was not given reads as empty and fails too.
    if (ec != std::errc() || p != v.data() + v.size() || v.empty()) {
        error = "option '--" + name + "' needs a whole number, not '" + v + "'";
        return false;
    }
    return true;
}

bool CommandLine::GetDouble(const std::string& name, double& out, std::string& error) const {
    std::string v = Get(name);
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // from_chars accepts "inf" and "nan", hence the extra finite check.
    if (ec != std::errc() || p != v.data() + v.size() || v.empty() || !std::isfinite(out)) {
        error = "option '--" + name + "' needs a number, not '" + v + "'";
        return false;
    }
    return true;
}

std::string CommandLine::Help(const std::string& usage) const {
    std::ostringstream s;
    s << usage << "\n\nOptions:\n";
    for (auto& o : _options) {
        std::string left = "  --" + o.name + (o.value.empty() ? "" : " " + o.value);
        s << left;
        // Pads to column 28: "  --frames N" is 12 characters and gets 16 spaces. Longer entries
        // get just the single space below.
        for (size_t i = left.size(); i < 28; ++i) s << ' ';
        s << ' ' << o.help << "\n";
    }
    return s.str();
}

}  // namespace engine
