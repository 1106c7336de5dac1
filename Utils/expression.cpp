// The evaluator of arithmetic typed into numeric fields.
//
// The scan cuts the text into number and operator tokens: a sign directly before a number (or
// a parenthesis) belongs to it, a parenthesised part is evaluated by a nested scan and joins
// the tokens as the text of its value. The tokens are then evaluated with the usual precedence.

#include "Utils/stringutils.h"
#include "Utils/utils_math.h"

#include "platform/sysutils.h"

#include <cmath>
#include <string>
#include <vector>

namespace cutils {

namespace {

bool is_sign(const std::string& token) {
    return token == "+" || token == "-";
}

bool is_operator(const std::string& token) {
    return is_sign(token) || token == "*" || token == "/";
}

// Evaluates number and operator tokens, products before sums. A number right after a number
// starts the evaluation over; a trailing operator is ignored. Without any number value stays.
bool evaluate(const std::vector<std::string>& tokens, double& value) {
    double total = 0.0;
    double term = 0.0;
    double term_sign = 1.0;
    char pending = '=';
    bool any_number = false;
    for (const std::string& token : tokens) {
        if (is_operator(token)) {
            pending = token[0];
            continue;
        }
        double number = 0.0;
        try {
            number = StringToDouble(token.c_str());
        } catch (const EConvertError&) {
            return false;
        }
        switch (pending) {
        case '+':
        case '-':
            total += term_sign * term;
            term_sign = pending == '-' ? -1.0 : 1.0;
            term = number;
            break;
        case '*':
            term *= number;
            break;
        case '/':
            term /= number;
            break;
        default:
            total = 0.0;
            term_sign = 1.0;
            term = number;
            break;
        }
        pending = '=';
        any_number = true;
    }
    if (!any_number)
        return true;
    const double result = total + term_sign * term;
    if (!std::isfinite(result))
        return false;
    value = result;
    return true;
}

class ExpressionScanner {
public:
    explicit ExpressionScanner(const std::string& text) : text_(text) {}

    // Scans from position to the ")" that ends this level (position then names it) or to the
    // end of the text (position then is the text's length).
    bool scan(unsigned& position, int& depth, double& value) const {
        std::string token;
        std::vector<std::string> tokens;
        for (unsigned i = position; i < text_.size(); ++i) {
            const char c = text_[i];
            switch (c) {
            case '(':
                if (!nested(i, depth, token, tokens))
                    return false;
                break;
            case ')':
                if (is_sign(token))
                    return false;
                flush(token, tokens);
                --depth;
                position = i;
                return evaluate(tokens, value);
            case '+':
            case '-':
                if (is_sign(token))
                    return false;
                if (token.empty() && (tokens.empty() || is_operator(tokens.back())))
                    token = c;
                else
                    append_operator(c, token, tokens);
                break;
            case '*':
            case '/':
                if (is_sign(token))
                    return false;
                if (token.empty() && (tokens.empty() || is_operator(tokens.back())))
                    return false;
                append_operator(c, token, tokens);
                break;
            case ' ':
                if (is_sign(token))
                    return false;
                flush(token, tokens);
                break;
            default:
                token += c;
                break;
            }
        }
        if (is_sign(token))
            return false;
        flush(token, tokens);
        position = static_cast<unsigned>(text_.size());
        return evaluate(tokens, value);
    }

private:
    static void flush(std::string& token, std::vector<std::string>& tokens) {
        if (!token.empty())
            tokens.push_back(std::move(token));
        token.clear();
    }

    static void append_operator(char op, std::string& token, std::vector<std::string>& tokens) {
        flush(token, tokens);
        tokens.emplace_back(1, op);
    }

    // The parenthesised part that opens at position; position ends on its ")". A sign waiting
    // before the "(" applies to the part's value.
    bool nested(unsigned& position, int& depth, std::string& token,
                std::vector<std::string>& tokens) const {
        const bool negate = token == "-";
        if (is_sign(token))
            token.clear();
        flush(token, tokens);
        ++depth;
        unsigned inner = position + 1;
        double part = 0.0;
        if (!scan(inner, depth, part))
            return false;
        tokens.push_back(FloatToStr(negate ? -part : part));
        position = inner;
        return true;
    }

    const std::string& text_;
};

} // namespace

bool calc_expression(const std::string& text, unsigned& position, int& depth, double& value) {
    return ExpressionScanner(text).scan(position, depth, value);
}

} // namespace cutils
