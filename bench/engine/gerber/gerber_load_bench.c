/*
 * Loads the Gerber files named on the command line into engine layers through the engine's C
 * interface and prints, per file, its size, the best seconds of the repeats (3 unless given),
 * the throughput, the items of the layer and its extent. `-r 1` loads each file once, for
 * timing the whole process against another program's (README.md beside this file). `--digest`
 * also prints after each file the digest of the project file the engine would save then (every
 * layer loaded so far, its items as stored), so that two builds can be compared bit for bit.
 *
 *   gerber_load_bench [-r repeats] [--digest] file.gbr ...
 */

#include "bench/engine/gerber/project_digest.h"
#include "engine/plexam.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now_seconds(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static long file_bytes(const char* path) {
    FILE* file = fopen(path, "rb");
    if (!file)
        return -1;
    fseek(file, 0, SEEK_END);
    const long size = ftell(file);
    fclose(file);
    return size;
}

static int bench_file(const char* path, int repeats, int layer, int digest) {
    const long bytes = file_bytes(path);
    if (bytes < 0) {
        fprintf(stderr, "%s: cannot be read\n", path);
        return 1;
    }
    plexam_format_t format;
    plexam_format_init(&format);
    double best = 1e30;
    int status = 0;
    for (int r = 0; r < repeats; ++r) {
        plexam_layer_delete(layer);
        plexam_result_t result = {0, NULL};
        const double start = now_seconds();
        status = plexam_load_gerber(layer, path, NULL, &format, &result);
        const double seconds = now_seconds() - start;
        if (seconds < best)
            best = seconds;
        plexam_error_term(&result);
    }
    plexam_layer_info_t* info = NULL;
    plexam_layer_search(layer, &info);
    if (!info) {
        printf("%s: %ld bytes, no layer (status 0x%X)\n", path, bytes, (unsigned)status);
        return 1;
    }
    printf("%s\n  %ld bytes  %.4f s  %.1f MB/s  status 0x%X\n", path, bytes, best,
           best > 0 ? (double)bytes / best / 1e6 : 0.0, (unsigned)status);
    printf("  items: %d flashes, %d lines, %d arcs, %d dark regions, %d clear regions\n",
           info->points, info->lines, info->arcs, info->dark_regions, info->clear_regions);
    printf("  extent: (%.6f, %.6f) to (%.6f, %.6f) mm\n", info->xmin, info->ymin, info->xmax,
           info->ymax);
    unsigned long long hash = 0;
    if (digest && bench_project_digest(&hash) != 0) {
        printf("  digest: the project cannot be saved\n");
        return 1;
    }
    if (digest)
        printf("  digest: %016llx\n", hash);
    return 0;
}

int main(int argc, char** argv) {
    int repeats = 3;
    int digest = 0;
    int first = 1;
    if (argc > first + 1 && strcmp(argv[first], "-r") == 0) {
        repeats = atoi(argv[first + 1]) > 0 ? atoi(argv[first + 1]) : 1;
        first += 2;
    }
    if (argc > first && strcmp(argv[first], "--digest") == 0) {
        digest = 1;
        ++first;
    }
    if (first >= argc) {
        fprintf(stderr, "usage: %s [-r repeats] [--digest] file.gbr ...\n", argv[0]);
        return 2;
    }
    plexam_init();
    int failures = 0;
    for (int k = first; k < argc; ++k)
        failures += bench_file(argv[k], repeats, 100 + k, digest);
    plexam_terminate();
    return failures ? 1 : 0;
}
