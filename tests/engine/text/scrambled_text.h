#pragma once

// Scrambled versions of a valid text for the readers' robustness tests: cut short, bytes changed,
// removed or inserted, and words inserted that push a reader to its limits (numbers beyond
// every range, texts that are numbers only to atof, the separators and quoting characters of
// the text forms). Seeded, so a failure repeats.

#include <cstddef>
#include <iterator>
#include <random>
#include <string>

namespace scrambled {

inline const char* const HARD_WORDS[] = {
    "99999999999999999999999",
    "-99999999999999999999999",
    "1e308",
    "-1e400",
    "1e-400",
    "nan",
    "inf",
    "-inf",
    "2147483647",
    "-2147483648",
    "4294967296",
    "0x7fffffff",
    "$",
    "$1",
    "$0",
    "\"",
    "\\",
    ",",
    ":",
    "=",
    " ",
    "\t",
    "\x81",
    "\xff",
    "999999999",
};

// One to four random edits of the text.
inline std::string text(std::string s, std::mt19937& rng) {
    std::uniform_int_distribution<int> op(0, 4);
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<size_t> word(0, std::size(HARD_WORDS) - 1);
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits; ++i) {
        const size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (op(rng)) {
        case 0: // cut short
            s.resize(at);
            break;
        case 1: // one byte changed
            if (at < s.size())
                s[at] = static_cast<char>(byte(rng));
            break;
        case 2: // one byte removed
            if (at < s.size())
                s.erase(at, 1);
            break;
        case 3: // one byte inserted
            s.insert(at, 1, static_cast<char>(byte(rng)));
            break;
        default: // a hard word inserted
            s.insert(at, HARD_WORDS[word(rng)]);
            break;
        }
    }
    return s;
}

} // namespace scrambled
