#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Long options ("--frames 120", "--headless"). Unknown options, missing or
// malformed values are errors the caller turns into exit code 2.
class CommandLine {
public:
    struct Option {
        std::string name;   // without the dashes
        std::string value;  // placeholder shown in help; empty for a flag
        std::string help;
    };
    explicit CommandLine(std::vector<Option> options) : _options(std::move(options)) {}

    bool Parse(int argc, char** argv, std::string& error);
    bool Has(const std::string& name) const { return _values.count(name) > 0; }
    std::string Get(const std::string& name, const std::string& fallback = "") const;
    // Numbers; false with an error when the text is not one.
    bool GetInt(const std::string& name, long long& out, std::string& error) const;
    bool GetDouble(const std::string& name, double& out, std::string& error) const;
    std::string Help(const std::string& usage) const;

private:
    std::vector<Option> _options;
    std::map<std::string, std::string> _values;
};

}  // namespace engine
