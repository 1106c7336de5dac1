#include "mware/height_map_file.h"

#include "mware/exact_number_text.h"
#include "platform/file_io.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace mware {

namespace {

constexpr const char* kUnmeasuredText = "nan";

// The lines of the text, each without its line end, and where the reader stands.
class line_reader {
public:
    explicit line_reader(const std::string& text) : text_(text) {}

    // The next line (false at the end), counted from 1.
    bool next(std::string& line) {
        if (at_ >= text_.size())
            return false;
        const std::size_t end = text_.find('\n', at_);
        const std::size_t stop = end == std::string::npos ? text_.size() : end;
        line.assign(text_, at_, stop - at_);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        at_ = stop + 1;
        ++number_;
        return true;
    }
    long number() const { return number_; }

private:
    const std::string& text_;
    std::size_t at_ = 0;
    long number_ = 0;
};

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos)
            return out;
        const std::size_t end = line.find_first_of(" \t", at);
        out.push_back(line.substr(at, end - at));
        at = end;
    }
}

// The whole word as a number; "nan" only where an unmeasured point may stand.
bool number_of(const std::string& word, bool may_be_unmeasured, double& value) {
    if (may_be_unmeasured && word == kUnmeasuredText) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

bool count_of(const std::string& word, long& value) {
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

class map_parser {
public:
    explicit map_parser(const std::string& text) : lines_(text) {}

    height_map_problem parse(height_map& out);

private:
    height_map_problem flaw(height_map_file_flaw what, const std::string& detail = {}) const {
        height_map_problem p;
        p.fault = height_map_fault::bad_file;
        p.line = lines_.number();
        p.flaw = what;
        p.detail = detail;
        return p;
    }
    // The file ended: what is missing would stand on the next line.
    height_map_problem past_the_end(height_map_file_flaw what, const std::string& detail = {}) {
        height_map_problem p = flaw(what, detail);
        ++p.line;
        return p;
    }
    // The line "<name> v1 ... vn" into values.
    height_map_problem field(const char* name, std::size_t n, std::vector<std::string>& values);
    height_map_problem numbers(const char* name, double* values, std::size_t n);
    height_map_problem grid(height_map& map);
    height_map_problem row(height_map& map, int r);

    line_reader lines_;
    std::string line_;
};

height_map_problem map_parser::field(const char* name, std::size_t n,
                                     std::vector<std::string>& values) {
    if (!lines_.next(line_))
        return past_the_end(height_map_file_flaw::missing_field, name);
    values = words(line_);
    if (values.empty() || values.front() != name)
        return flaw(height_map_file_flaw::missing_field, name);
    values.erase(values.begin());
    if (values.size() != n)
        return flaw(height_map_file_flaw::bad_number);
    return {};
}

height_map_problem map_parser::numbers(const char* name, double* values, std::size_t n) {
    std::vector<std::string> w;
    if (height_map_problem p = field(name, n, w))
        return p;
    for (std::size_t i = 0; i < n; ++i)
        if (!number_of(w[i], false, values[i]))
            return flaw(height_map_file_flaw::bad_number);
    return {};
}

height_map_problem map_parser::grid(height_map& map) {
    double origin[2], size[2], spacing[1];
    if (height_map_problem p = numbers("origin", origin, 2))
        return p;
    if (height_map_problem p = numbers("size", size, 2))
        return p;
    if (height_map_problem p = numbers("spacing", spacing, 1))
        return p;
    std::vector<std::string> w;
    if (height_map_problem p = field("counts", 2, w))
        return p;
    long columns = 0, rows = 0;
    if (!count_of(w[0], columns) || !count_of(w[1], rows))
        return flaw(height_map_file_flaw::bad_number);
    const height_map_area area{origin[0], origin[1], size[0], size[1]};
    if (make_height_map(area, spacing[0], map) || map.columns() != columns || map.rows() != rows)
        return flaw(height_map_file_flaw::bad_grid);
    return {};
}

height_map_problem map_parser::row(height_map& map, int r) {
    if (!lines_.next(line_))
        return past_the_end(height_map_file_flaw::rows_missing);
    const std::vector<std::string> w = words(line_);
    if (w.size() != static_cast<std::size_t>(map.columns()))
        return flaw(height_map_file_flaw::row_length);
    for (int c = 0; c < map.columns(); ++c) {
        double z;
        if (!number_of(w[c], true, z))
            return flaw(height_map_file_flaw::bad_number);
        map.set_z(c, r, z);
    }
    return {};
}

height_map_problem map_parser::parse(height_map& out) {
    if (!lines_.next(line_))
        return past_the_end(height_map_file_flaw::header);
    if (line_ != kHeightMapHeader)
        return flaw(height_map_file_flaw::header);
    height_map map;
    if (height_map_problem p = grid(map))
        return p;
    for (int r = 0; r < map.rows(); ++r)
        if (height_map_problem p = row(map, r))
            return p;
    while (lines_.next(line_))
        if (!words(line_).empty())
            return flaw(height_map_file_flaw::extra_text);
    out = std::move(map);
    return {};
}

std::string value_text(double value) {
    return std::isnan(value) ? kUnmeasuredText : exact_number_text(value);
}

height_map_problem file_problem(height_map_fault fault, const std::string& path, int error) {
    height_map_problem p;
    p.fault = fault;
    p.file = path;
    p.detail = std::strerror(error);
    return p;
}

} // namespace

std::string height_map_text(const height_map& map) {
    const height_map_area& a = map.area();
    std::string text = std::string(kHeightMapHeader) + "\n";
    text += "origin " + value_text(a.x) + " " + value_text(a.y) + "\n";
    text += "size " + value_text(a.width) + " " + value_text(a.height) + "\n";
    text += "spacing " + value_text(map.spacing()) + "\n";
    text += "counts " + std::to_string(map.columns()) + " " + std::to_string(map.rows()) + "\n";
    for (int r = 0; r < map.rows(); ++r) {
        for (int c = 0; c < map.columns(); ++c) {
            text += c ? " " : "";
            text += value_text(map.z(c, r));
        }
        text += "\n";
    }
    return text;
}

height_map_problem parse_height_map(const std::string& text, height_map& out) {
    return map_parser(text).parse(out);
}

height_map_problem read_height_map(const std::string& path, height_map& out) {
    std::string text;
    errno = 0;
    if (!platform::read_file(path, text)) {
        // A folder or a device opens but is no file, and leaves no error number.
        const int error = errno ? errno : platform::directory_exists(path) ? EISDIR : EINVAL;
        return file_problem(height_map_fault::file_unreadable, path, error);
    }
    height_map_problem p = parse_height_map(text, out);
    if (p)
        p.file = path;
    return p;
}

height_map_problem write_height_map(const std::string& path, const height_map& map) {
    platform::write_failure failure;
    if (!platform::write_file_atomically(path, height_map_text(map), failure))
        return file_problem(height_map_fault::file_unwritable, path, failure.error);
    return {};
}

} // namespace mware
