/*
 * The outline function as a C host calls it: a copper layer of the corpus outlined with a tool
 * offset into a vacant layer (its number written back), progress ticks up to 100 through the
 * host's callbacks, and a cancelled run leaves its target layer as it was.
 */

#include "engine/plexam.h"

#include <stdio.h>

static int failures = 0;

#define CHECK(condition, what)                                                                     \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            fprintf(stderr, "%s:%d: %s: check failed: %s\n", __FILE__, __LINE__, what,             \
                    #condition);                                                                   \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

static int ticks = 0;
static int polls = 0;
static void count_tick(void) {
    ++ticks;
}
static void cancel_soon(void) {
    if (++polls == 20)
        plexam_signal_cancel_set();
}

static int regions_of(int layer) {
    plexam_layer_info_t* info = NULL;
    plexam_layer_search(layer, &info);
    return info ? info->dark_regions + info->clear_regions : 0;
}

/* The exit status that ctest counts as a skipped test (SKIP_RETURN_CODE). */
enum { exit_skipped = 77 };

int main(void) {
#ifdef QX_CORPUS_DIR
    const char* corpus = QX_CORPUS_DIR;
#else
    const char* corpus = "";
#endif
    char path[1024];
    snprintf(path, sizeof path, "%s/kicad/ecc83-pp/rs274x/ecc83-pp-F_Cu.gbr", corpus);
    FILE* probe = fopen(path, "rb");
    if (!probe) {
        printf("SKIPPED: corpus not found under %s: outline through the C interface\n", corpus);
        return exit_skipped;
    }
    fclose(probe);
    CHECK(plexam_init() == 0, "init");
    plexam_format_t format;
    plexam_format_init(&format);
    plexam_result_t result = {0, NULL};
    CHECK(plexam_load_gerber(1, path, NULL, &format, &result) == 0, path);
    plexam_error_term(&result);

    plexam_outline_t outline;
    plexam_offset_t offset;
    plexam_outline_init(&outline);
    plexam_offset_init(&offset);
    outline.loop = 0;
    outline.smooth = 0;
    outline.outline_grid = 0.002;
    offset.distance = 0.1;
    plexam_signal_t signal = {NULL, count_tick};
    plexam_signal_init(&signal);
    int target = 0;
    CHECK(plexam_outline_exec(1, &target, &offset, &outline, &result) == 0, "outline");
    plexam_error_term(&result);
    CHECK(target > 1, "vacant target written back");
    CHECK(regions_of(target) > 0, "regions stored");
    CHECK(ticks >= 90 && plexam_signal_progress_get() == 100, "progress");

    plexam_signal_t cancelling = {cancel_soon, NULL};
    plexam_signal_init(&cancelling);
    int second = 77;
    CHECK(plexam_outline_exec(1, &second, &offset, &outline, &result) == -3, "cancel");
    plexam_error_term(&result);
    CHECK(regions_of(77) == 0, "cancelled target untouched");

    plexam_signal_t quiet = {NULL, NULL};
    plexam_signal_init(&quiet);
    CHECK(plexam_terminate() == 0, "terminate");
    if (failures == 0)
        printf("outline through the C interface: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
