#include "gcode/cli/cam_options.h"

#include "gcode/cli/cam_texts.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace cam_cli {

namespace {

// A finite number and nothing after it.
bool finite_number(const std::string& text, double& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

// A number above 0: a length, or with `whole` a count.
bool positive_number(const std::string& text, bool whole, double& value) {
    if (!finite_number(text, value) || value <= 0)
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

// A length of 0 or more (a margin).
Setter length_option(const char* name, std::optional<double> TCamOptions::*field) {
    return [name, field](TCamOptions& options, const std::string& text) {
        double value = 0;
        if (!finite_number(text, value) || value < 0)
            return Text(TText::BadLength, {name, text});
        options.*field = value;
        return std::string();
    };
}

// Four numbers separated by commas: two opposite corners of a rectangle.
std::string set_area(TCamOptions& options, const std::string& text) {
    std::array<double, 4> corners{};
    const char* at = text.c_str();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        char* end = nullptr;
        errno = 0;
        corners[i] = std::strtod(at, &end);
        const char expected = i + 1 < corners.size() ? ',' : '\0';
        if (end == at || errno != 0 || !std::isfinite(corners[i]) || *end != expected)
            return Text(TText::BadArea, {text});
        at = end + 1;
    }
    if (corners[0] == corners[2] && corners[1] == corners[3])
        return Text(TText::BadArea, {text});
    options.area = corners;
    return std::string();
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
        {"--height-map", path_option(&TCamOptions::height_map)},
        {"--send", path_option(&TCamOptions::send_port)},
        {"--probe", path_option(&TCamOptions::probe_port)},
        {"--area", set_area},
        {"--spacing", number_option("--spacing", &TCamOptions::spacing, false)},
        {"--margin", length_option("--margin", &TCamOptions::margin)},
        {"--out", path_option(&TCamOptions::map_output)},
    };
    return options;
}

// What is missing or too much for the command asked for; empty when the line is usable.
std::string command_error(const TCamOptions& options) {
    switch (CommandOf(options)) {
    case TCamCommand::Send:
        if (!options.probe_port.empty())
            return Text(TText::SendOrProbe);
        return options.files.size() == 1 ? std::string() : Text(TText::SendOneFile);
    case TCamCommand::Probe:
        if (!options.area)
            return Text(TText::ProbeNoArea);
        if (options.map_output.empty())
            return Text(TText::ProbeNoOutput);
        return options.files.empty() ? std::string() : Text(TText::ProbeNoFiles);
    case TCamCommand::Convert:
        break;
    }
    if (options.output.empty())
        return Text(TText::NoOutput);
    if (options.files.empty())
        return Text(TText::NoFiles);
    return std::string();
}

} // namespace

TCamCommand CommandOf(const TCamOptions& options) {
    if (!options.send_port.empty())
        return TCamCommand::Send;
    if (!options.probe_port.empty())
        return TCamCommand::Probe;
    return TCamCommand::Convert;
}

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
    parsed.error = command_error(options);
    return parsed;
}

} // namespace cam_cli
