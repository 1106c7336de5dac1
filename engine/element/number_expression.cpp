#include "engine/element/number_expression.h"

#include "engine/base/number_text.h"
#include "engine/base/strings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t k_number_room = 255;

bool is_exponent_sign(const char* p) {
    return (p[0] == 'e' || p[0] == 'E') && (p[1] == '-' || p[1] == '+');
}

// The whole number text as a finite decimal number (a leading + allowed).
bool read_number(const char* first, const char* last, double* out) {
    if (first != last && *first == '+')
        ++first;
    if (first == last || *first == '+')
        return false;
    const auto [end, ec] = std::from_chars(first, last, *out);
    return ec == std::errc() && end == last && std::isfinite(*out);
}

bool read_number(const std::string& text, double* out) {
    return read_number(text.data(), text.data() + text.size(), out);
}

// The nearest live number token from i in the step direction, or -1.
int32_t nearest_number(int32_t count, const expr_token_t* tokens, int32_t i, int32_t step) {
    for (int32_t j = i + step; j >= 0 && j < count; j += step)
        if (tokens[j].kind == 0)
            return j;
    return -1;
}

bool apply(int32_t op, double* left, double right) {
    switch (op) {
    case 1:
        *left += right;
        return true;
    case 2:
        *left -= right;
        return true;
    case 3:
        *left *= right;
        return true;
    default:
        if (std::fabs(right) < 1e-6)
            return false; // no value stands for a division by (nearly) zero
        *left /= right;
        return true;
    }
}

bool reduce_pass(int32_t count, expr_token_t* tokens, int32_t op_a, int32_t op_b) {
    for (int32_t i = 0; i < count; ++i) {
        if (tokens[i].kind != op_a && tokens[i].kind != op_b)
            continue;
        const int32_t l = nearest_number(count, tokens, i, -1);
        const int32_t r = nearest_number(count, tokens, i, +1);
        if (l < 0 || r < 0)
            return false;
        if (!apply(tokens[i].kind, &tokens[l].value, tokens[r].value))
            return false;
        tokens[r].kind = -1;
        tokens[i].kind = -1;
    }
    return std::isfinite(tokens[0].value);
}

// The value a group is written back as: its text to 8 decimals without trailing zeros, read
// again. False when the value has no such text within the room the written text has.
bool group_value(double value, double* out) {
    char number[64];
    if (!txt_fixed(number, sizeof number, value, 8))
        return false;
    str_trim_zeros(number);
    return read_number(number, number + std::strlen(number), out);
}

// Whether a number read from `text` is its own group value: a text of at most 8 decimals
// written to 8 decimals is the same number, provided the value read is within half a unit of
// the 8th decimal of the text, which holds below 2^20 (half a unit in the last place is then
// below 2^-33). Zero is left to group_value, which decides the sign it keeps.
bool keeps_its_value(const char* text, double value) {
    constexpr double kNear = 0x1p20;
    if (value == 0.0 || !(std::fabs(value) < kNear))
        return false;
    const char* p = text;
    if (*p == '+' || *p == '-')
        ++p;
    int32_t decimals = -1;
    for (; *p; ++p) {
        if (*p == '.' && decimals < 0)
            decimals = 0;
        else if (*p >= '0' && *p <= '9')
            decimals += decimals >= 0 ? 1 : 0;
        else
            return false;
    }
    return decimals <= 8;
}

// Evaluates a text without writing groups back: the tokens are gathered in one walk, and each
// group closed is reduced on the spot to the value its text would give. That is the value the
// text method gives wherever a group's text would stand as a number of its own: a group opens
// at the start, after "(" or after an operator that follows a number, and is followed by an
// operator, ")" or the end. Every other text (blanks, a group after a sign, "2(3)", "(2)e-3",
// unbalanced or bad input, more tokens than the room here) is declined with false, and the
// caller takes the text method, which also gives the errors.
class direct_eval_t {
public:
    explicit direct_eval_t(const expr_names_t* names) : names_(names) {}

    bool run(const char* text, double* out) {
        for (const char* p = text; *p; ++p)
            if (!step(p))
                return false;
        if (opens_ > 0 || !(after_group_ || flush()))
            return false;
        if (!reduce_pass(count_, tokens_, 3, 4) || !reduce_pass(count_, tokens_, 1, 2))
            return false;
        *out = tokens_[0].value;
        return true;
    }

private:
    static constexpr int32_t kRoom = 64;
    static constexpr int32_t kNumberRoom = 255;

    bool push(int32_t kind, double value) {
        if (count_ >= kRoom)
            return false;
        tokens_[count_++] = {kind, value};
        return true;
    }
    // The number gathered so far as a token; false when there is none or it is no number.
    bool flush() {
        double value = 0.0;
        if (!number_ || !read_number(number_, number_end_, &value))
            return false;
        number_ = nullptr;
        return push(0, value);
    }
    bool open() {
        if (number_ || after_group_ || opens_ >= kRoom)
            return false;
        group_starts_[opens_++] = count_;
        return true;
    }
    bool close() {
        if (opens_ == 0 || !(after_group_ || flush()))
            return false;
        const int32_t start = group_starts_[--opens_];
        const int32_t n = count_ - start;
        expr_token_t* group = tokens_ + start;
        double value = 0.0;
        if (n < 1 || !reduce_pass(n, group, 3, 4) || !reduce_pass(n, group, 1, 2) ||
            !group_value(group[0].value, &value))
            return false;
        count_ = start;
        after_group_ = true;
        return push(0, value);
    }
    // A name stands for a group holding the number text the names give for it: the text is
    // read as the group's only number, and the group closed at once.
    bool name(const char*& p) {
        char number[64];
        const char* end = p;
        double value = 0.0;
        if (!open() || !names_->read(names_->user, &end, number, sizeof number) ||
            !read_number(number, number + std::strlen(number), &value) || !push(0, value))
            return false;
        after_group_ = true; // the number is the group's whole content: close without a flush
        p = end - 1;         // the walk steps past the name's last character
        if (!keeps_its_value(number, value))
            return close();
        --opens_; // the group's value is its number as it stands
        return true;
    }
    bool step(const char*& p) {
        const char c = *p;
        if (names_ && names_->starts(c, p[1]))
            return name(p);
        if (c == '(')
            return open();
        if (c == ')')
            return close();
        if (c == ' ' || c == '\t')
            return false;
        const int32_t kind = expr_op_kind(c);
        if (kind != 0 && (after_group_ || number_ || kind > 2)) {
            if (!after_group_ && !flush())
                return false;
            after_group_ = false;
            return push(kind, 0.0);
        }
        if (after_group_)
            return false; // a number written against a group's text
        if (!number_)
            number_ = p;
        if (kind == 0 && is_exponent_sign(p))
            ++p;
        number_end_ = p + 1;
        return number_end_ - number_ <= kNumberRoom;
    }

    const expr_names_t* names_;
    expr_token_t tokens_[kRoom];
    int32_t group_starts_[kRoom];
    int32_t count_ = 0;
    int32_t opens_ = 0;
    const char* number_ = nullptr; // the number being gathered, up to number_end_
    const char* number_end_ = nullptr;
    bool after_group_ = false; // the last token is a group's value
};

} // namespace

int32_t expr_op_kind(char c) {
    switch (c) {
    case '+':
        return 1;
    case '-':
        return 2;
    case '*':
    case 'x':
    case 'X':
        return 3;
    case '/':
        return 4;
    default:
        return 0;
    }
}

int32_t expr_token_count(const char* text, int32_t* out) {
    if (text == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    int32_t ops = 0;
    for (const char* p = text; *p; ++p) {
        if (is_exponent_sign(p))
            ++p;
        else if (expr_op_kind(*p) != 0)
            ++ops;
    }
    *out = 2 * ops + 1;
    return 0;
}

int32_t expr_tokenize(const char* text, int32_t capacity, expr_token_t* tokens, int32_t* count) {
    if (text == nullptr || tokens == nullptr || count == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    std::string number;
    auto push = [&](int32_t kind, double value) {
        if (*count >= capacity)
            return false;
        tokens[(*count)++] = {kind, value};
        return true;
    };
    auto push_number = [&]() {
        double value = 0.0;
        return read_number(number, &value) && push(0, value);
    };
    for (const char* p = text; *p; ++p) {
        int32_t kind = expr_op_kind(*p);
        if (kind == 1 || kind == 2) {
            if (number.empty())
                kind = 0; // a sign that starts the number
        }
        if (kind == 0 && is_exponent_sign(p)) {
            number += *p++;
        }
        if (kind != 0) {
            if (!push_number() || !push(kind, 0.0))
                return kern_err_raise(ST_BAD_ARG);
            number.clear();
            continue;
        }
        number += *p;
        if (number.size() > k_number_room)
            return kern_err_raise(ST_BAD_ARG);
    }
    if (!push_number())
        return kern_err_raise(ST_BAD_ARG);
    return 0;
}

int32_t expr_reduce(int32_t count, expr_token_t* tokens) {
    if (tokens == nullptr || count < 1)
        return kern_err_raise(ST_BAD_ARG);
    if (!reduce_pass(count, tokens, 3, 4) || !reduce_pass(count, tokens, 1, 2))
        return kern_err_raise(ST_BAD_ARG);
    return 0;
}

int32_t expr_eval_flat(const char* text, double* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0.0;
    if (text == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    std::string flat(text);
    str_remove_blanks(flat.data());
    flat.resize(std::strlen(flat.c_str()));
    int32_t n = 0;
    (void)expr_token_count(flat.c_str(), &n); // the text is never null here
    std::vector<expr_token_t> tokens(static_cast<size_t>(n));
    int32_t count = 0;
    if (int32_t st = expr_tokenize(flat.c_str(), n, tokens.data(), &count))
        return st;
    if (int32_t st = expr_reduce(count, tokens.data()))
        return st;
    *out = tokens[0].value;
    return 0;
}

int32_t expr_reduce_group(std::string* text, int32_t* found) {
    *found = 0;
    const size_t close = text->find(')');
    if (close == std::string::npos)
        return 0;
    const size_t open = text->rfind('(', close);
    if (open == std::string::npos)
        return kern_err_raise(ST_BAD_ARG);
    *found = 1;
    double value = 0.0;
    if (int32_t st = expr_eval_flat(text->substr(open + 1, close - open - 1).c_str(), &value))
        return st;
    char number[64];
    if (!txt_fixed(number, sizeof number, value, 8))
        std::snprintf(number, sizeof number, "%.8f", value); // cut as printf cuts it
    str_trim_zeros(number);
    text->replace(open, close - open + 1, number);
    return 0;
}

int32_t expr_eval(const char* text, double* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0.0;
    if (text == nullptr || *text == '\0')
        return kern_err_raise(ST_BAD_ARG);
    if (direct_eval_t(nullptr).run(text, out))
        return 0;
    *out = 0.0;
    std::string work(text);
    for (int32_t found = 1; found;)
        if (int32_t st = expr_reduce_group(&work, &found))
            return st;
    if (work.find('(') != std::string::npos)
        return kern_err_raise(ST_BAD_ARG); // a group that is never closed
    return expr_eval_flat(work.c_str(), out);
}

bool expr_eval_named(const char* text, const expr_names_t* names, double* out) {
    return text && names && out && direct_eval_t(names).run(text, out);
}
