/* A C host of the engine: it sees only plexam.h and links libplexam.so by name. */

#include "engine/plexam.h"

#include <stdio.h>
#include <string.h>

static int failures = 0;

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);          \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

static int ticks = 0;
static void count_tick(void) {
    ++ticks;
}

int main(void) {
    const char* version = plexam_version();
    CHECK(strcmp(version, "1.00.05") == 0);
    CHECK(plexam_init() == 0);
    CHECK(plexam_version() == version);

    plexam_format_t format;
    memset(&format, 0x5A, sizeof format);
    CHECK(plexam_format_init(&format) == 0);
    CHECK(format.extended == 1 && format.int_digits == 3 && format.resolution == 0.0001);

    plexam_signal_t signal = {NULL, count_tick};
    CHECK(plexam_signal_init(&signal) == 0);
    CHECK(plexam_signal_progress_max() == 100);
    CHECK(plexam_signal_progress_get() == 0);
    CHECK(plexam_signal_is_cancel() == 0);
    CHECK(plexam_signal_cancel_set() == 0);
    CHECK(plexam_signal_is_cancel() == 1);

    plexam_result_t result = {0, NULL};
    CHECK(plexam_load_gerber(1, "/nonexistent/board.gbr", NULL, &format, &result) == 0);
    CHECK(result.count == 1 && result.items[0].code == PLEXAM_RESULT_FILE_MISSING);
    CHECK(plexam_error_term(&result) == 0);
    CHECK(result.count == 0 && result.items == NULL);

    CHECK(plexam_terminate() == 0);
    if (failures == 0)
        printf("C host: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
