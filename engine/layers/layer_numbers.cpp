#include "engine/layers/layer_numbers.h"

#include "engine/base/number_sets.h"
#include "engine/base/status.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/run_params_auto.h"

#include <algorithm>
#include <limits>

namespace {

// The first number handed out for new user layers, from the automatic layer settings.
int32_t first_user_number() {
    return setup_auto()->first_layer;
}

bool is_user(int32_t number) {
    return number < LAYER_INTERNAL_FIRST;
}

// The largest live number that passes the test, or `none` when no layer does.
template <typename Test>
int64_t largest_number(const layer_table_t* table, int64_t none, Test test) {
    int64_t largest = none;
    for (const layer_t* l = layer_first_in(table); l; l = layer_next(l))
        if (test(l->number))
            largest = std::max<int64_t>(largest, l->number);
    return largest;
}

int32_t free_user_number(const layer_table_t* table, iset_t* numbers, int32_t* out) {
    for (const layer_t* l = layer_first_in(table); l; l = layer_next(l))
        if (is_user(l->number))
            if (int32_t status = iset_add(numbers, l->number))
                return status;
    return iset_lowest_free(numbers, 1, out);
}

} // namespace

int32_t layer_vacant(int32_t* out) {
    return layer_vacant_in(layer_table(), out);
}

int32_t layer_vacant_in(const layer_table_t* table, int32_t* out) {
    if (!table || !out)
        return err_raise(ST_BAD_ARG);
    if (table->count == 0) {
        *out = 1;
        return 0;
    }
    iset_t* numbers = nullptr;
    if (int32_t status = iset_new(&numbers))
        return status;
    int32_t status = free_user_number(table, numbers, out);
    (void)iset_free(numbers); // the set was made above
    return status;
}

int32_t layer_next_number(int32_t* out) {
    return layer_next_number_in(layer_table(), out);
}

int32_t layer_next_number_in(const layer_table_t* table, int32_t* out) {
    if (!table || !out)
        return err_raise(ST_BAD_ARG);
    const int32_t first = first_user_number();
    const int64_t largest =
        largest_number(table, first - 1, [first](int32_t n) { return n >= first && is_user(n); });
    *out = static_cast<int32_t>(std::max<int64_t>(first, largest + 1));
    return 0;
}

int32_t layer_next_internal(int32_t* out) {
    return layer_next_internal_in(layer_table(), out);
}

int32_t layer_next_internal_in(const layer_table_t* table, int32_t* out) {
    if (!table || !out)
        return err_raise(ST_BAD_ARG);
    const int64_t next =
        largest_number(table, LAYER_INTERNAL_FIRST - 1, [](int32_t) { return true; }) + 1;
    if (next > std::numeric_limits<int32_t>::max())
        return err_raise(ST_RANGE);
    *out = static_cast<int32_t>(next);
    return 0;
}

int32_t layer_single_below_first() {
    return layer_single_below_first_in(layer_table());
}

int32_t layer_single_below_first_in(const layer_table_t* table) {
    const int32_t first = first_user_number();
    int32_t found = 0;
    int32_t count = 0;
    for (const layer_t* l = layer_first_in(table); l; l = layer_next(l))
        if (l->number < first) {
            found = l->number;
            ++count;
        }
    return count == 1 ? found : 0;
}
