#include "engine/base/system.h"

#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glob.h>
#include <utility>
#include <vector>

namespace {

con_line_source_t line_source = nullptr;

bool sort_arguments_ok(const void* base, size_t size, sys_compare_t compare) {
    err_clear();
    if (!base)
        err_set(ST_BAD_ARG);
    if (size == 0)
        err_set(ST_BAD_ARG);
    if (!compare)
        err_set(ST_BAD_ARG);
    return err_last() == ST_OK;
}

// The engine's quicksort over raw elements.
class ByteSorter {
public:
    ByteSorter(unsigned char* base, size_t size, sys_compare_t compare)
        : base_(base), size_(size), compare_(compare), temp_(size) {}

    void sort(size_t count) {
        std::vector<std::pair<size_t, size_t>> ranges{{0, count - 1}};
        bool runs_checked = count < 100;
        while (!ranges.empty()) {
            auto [low, high] = ranges.back();
            ranges.pop_back();
            while (low < high) {
                if (!runs_checked) {
                    runs_checked = true;
                    if (take_ordered_run(low, high))
                        break;
                }
                const size_t split = partition(low, high);
                // The larger part waits on the stack; the smaller one is sorted next.
                if (split - low > high - split) {
                    if (low + 1 < split)
                        ranges.emplace_back(low, split - 1);
                    low = split + 1;
                } else {
                    if (split + 1 < high)
                        ranges.emplace_back(split + 1, high);
                    if (split == 0)
                        break;
                    high = split - 1;
                }
            }
        }
    }

private:
    unsigned char* at(size_t i) const { return base_ + i * size_; }
    int cmp(size_t i, size_t j) const { return compare_(at(i), at(j)); }
    void swap(size_t i, size_t j) {
        if (i == j)
            return;
        std::memcpy(temp_.data(), at(i), size_);
        std::memcpy(at(i), at(j), size_);
        std::memcpy(at(j), temp_.data(), size_);
    }

    // An already ascending range is left alone, a strictly descending one reversed.
    bool take_ordered_run(size_t low, size_t high) {
        const size_t mid = low + (high - low) / 2;
        if (cmp(low, mid) <= 0 && cmp(mid, high) <= 0) {
            for (size_t i = low; i < high; ++i)
                if (cmp(i, i + 1) > 0)
                    return false;
            return true;
        }
        if (cmp(low, mid) > 0 && cmp(mid, high) > 0) {
            for (size_t i = low; i < high; ++i)
                if (cmp(i, i + 1) <= 0)
                    return false;
            for (size_t i = low, j = high; i < j; ++i, --j)
                swap(i, j);
            return true;
        }
        return false;
    }

    // Median of three as pivot, then a Hoare-style partition; returns the pivot's place.
    size_t partition(size_t low, size_t high) {
        const size_t mid = low + (high - low) / 2;
        if (cmp(mid, low) < 0)
            swap(mid, low);
        if (cmp(high, low) < 0)
            swap(high, low);
        if (cmp(high, mid) < 0)
            swap(high, mid);
        if (high - low < 3)
            return mid;
        swap(mid, high - 1);
        const size_t pivot = high - 1;
        size_t i = low;
        size_t j = pivot;
        for (;;) {
            while (cmp(++i, pivot) < 0) {
            }
            while (cmp(--j, pivot) > 0) {
            }
            if (i >= j)
                break;
            swap(i, j);
        }
        swap(i, pivot);
        return i;
    }

    unsigned char* base_;
    size_t size_;
    sys_compare_t compare_;
    std::vector<unsigned char> temp_;
};

} // namespace

void sys_sort(void* base, int32_t count, size_t size, sys_compare_t compare) {
    if (count < 2)
        return;
    if (sort_arguments_ok(base, size, compare))
        std::qsort(base, static_cast<size_t>(count), size, compare);
}

void sys_sort_own(void* base, int32_t count, size_t size, sys_compare_t compare) {
    if (count < 2)
        return;
    if (sort_arguments_ok(base, size, compare))
        ByteSorter(static_cast<unsigned char*>(base), size, compare)
            .sort(static_cast<size_t>(count));
}

void sys_copy_bytes(void* to, const void* from, size_t n) {
    if (to && from && n)
        std::memcpy(to, from, n);
}

void sys_move_bytes(void* to, const void* from, size_t n) {
    if (to && from && n)
        std::memmove(to, from, n);
}

void sys_fill_bytes(void* to, int value, size_t n) {
    if (to && n)
        std::memset(to, value, n);
}

const char* sys_getenv(const char* name) {
    return name ? std::getenv(name) : nullptr;
}

int32_t sys_dev_switch() {
    return sys_getenv("HERE_IS_KRAY") ? 1 : 0;
}

int32_t sys_true() {
    return 1;
}

void txt_print_line(const char* text) {
    std::printf("%s\n", str_nonnull(text));
}

void con_set_line_source(con_line_source_t source) {
    line_source = source;
}

int32_t con_read_line(int32_t prompt, std::string* out) {
    if (out)
        out->clear();
    if (!line_source || !out)
        return -1;
    return line_source(prompt, out);
}

int32_t con_ask_file(int32_t prompt, const char* default_ext, const char* mode, std::string* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    std::string line;
    for (;;) {
        const int32_t result = con_read_line(prompt, &line);
        if (result < 0)
            return result;
        if (line.empty())
            continue;
        if (line.find('*') != std::string::npos) {
            glob_t matches{};
            if (::glob(line.c_str(), 0, nullptr, &matches) == 0)
                for (size_t i = 0; i < matches.gl_pathc; ++i)
                    txt_print_line(matches.gl_pathv[i]);
            ::globfree(&matches);
            continue;
        }
        (void)path_add_ext_if_none(line.c_str(), default_ext, out); // out is checked by the caller
        if (!mode || mode[0] != 'r' || file_exists(out->c_str()))
            return 0;
        std::printf(" no such file\n");
    }
}

int32_t con_ask_number(int32_t prompt, int32_t* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = 0;
    std::string line;
    const int32_t result = con_read_line(prompt, &line);
    if (result < 0)
        return result;
    if (line.empty())
        return 0;
    int base = 10;
    const char* digits = line.c_str();
    switch (chr_upper(static_cast<unsigned char>(line[0]))) {
    case 'D':
        ++digits;
        break;
    case 'O':
        base = 8;
        ++digits;
        break;
    case 'X':
        base = 16;
        ++digits;
        break;
    default:
        break;
    }
    *out = static_cast<int32_t>(std::strtol(digits, nullptr, base));
    return 0;
}
