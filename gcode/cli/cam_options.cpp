#include "gcode/cli/cam_options.h"

#include "gcode/cli/cam_texts.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace cam_cli {

namespace {

// A number above 0: a length, or with `whole` a count.
bool positive_number(const std::string& text, bool whole, double& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value <= 0)
        return false;
    return !whole || (value == std::floor(value) && value <= 1000);
}

using Setter = std::function<std::string(TCamOptions&, const std::string&)>;

// An option whose value is a number above 0 (a whole one with `whole`).
template <class T>
Setter number_option(const char* name, std::optional<T> TCamOptions::*field, bool whole) {
    return [name, field, whole](TCamOptions& options, const std::string& text) {
        double value = 0;
        if (!positive_number(text, whole, value))
            return Text(TText::BadNumber, {name, text});
        options.*field = static_cast<T>(value);
        return std::string();
    };
}

// An option whose value is a file name.
Setter path_option(std::string TCamOptions::*field) {
    return [field](TCamOptions& options, const std::string& text) {
        options.*field = text;
        return std::string();
    };
}

// The options that take a value, each with what it does with it.
const std::map<std::string, Setter>& valued_options() {
    static const std::map<std::string, Setter> options = {
        {"--dialect",
         [](TCamOptions& o, const std::string& v) {
             gcode::TDialect dialect;
             if (!gcode::DialectOfKey(v, dialect))
                 return Text(TText::BadDialect, {v});
             o.dialect = dialect;
             return std::string();
         }},
        {"--side",
         [](TCamOptions& o, const std::string& v) {
             if (v != "front" && v != "back")
                 return Text(TText::BadSide, {v});
             o.side = v == "front" ? gcode::TBoardSide::Front : gcode::TBoardSide::Back;
             return std::string();
         }},
        {"--conditions", path_option(&TCamOptions::conditions)},
        {"--document", path_option(&TCamOptions::document)},
        {"-o", path_option(&TCamOptions::output)},
        {"--passes", number_option("--passes", &TCamOptions::passes, true)},
        {"--tool", number_option("--tool", &TCamOptions::tool, false)},
        {"--depth", number_option("--depth", &TCamOptions::depth, false)},
    };
    return options;
}

} // namespace

TParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    TParsedOptions parsed;
    TCamOptions& options = parsed.options;
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        if (options_ended || argument.empty() || argument[0] != '-' || argument == "-") {
            options.files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (argument == "--version") {
            options.version = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const auto option = valued_options().find(name);
        if (option == valued_options().end()) {
            parsed.error = Text(TText::UnknownOption, {argument});
            break;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            parsed.error = Text(TText::MissingValue, {name});
            break;
        }
        parsed.error = option->second(options, value);
    }
    if (!parsed.error.empty() || options.help || options.version)
        return parsed;
    if (options.output.empty())
        parsed.error = Text(TText::NoOutput);
    else if (options.files.empty())
        parsed.error = Text(TText::NoFiles);
    return parsed;
}

} // namespace cam_cli
