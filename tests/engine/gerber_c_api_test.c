/*
 * The engine's Gerber load and save as a C host sees them: every RS-274X layer of the corpus's
 * boards loads with the items and the extent that its own text describes, saves and loads back
 * to the same items; every file of the gerbv test inputs and examples loads without harm, and
 * step-and-repeat, knock-outs, offsets, mirrors, regions and macros reach the layer; damaged
 * files give a status and result items and leave the engine usable; progress ticks and cancel
 * work through the host's callbacks.
 */

#include "engine/plexam.h"

#include <dirent.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int failures = 0;

#define CHECK(condition, path)                                                                     \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            fprintf(stderr, "%s:%d: %s: check failed: %s\n", __FILE__, __LINE__, path,             \
                    #condition);                                                                   \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

/* What a file's own text says: counts of flashes (zero-length draws among them: they image
   their aperture at the point), straight draws, arcs and region contours, and two boxes bounding
   the extent: the end points of every draw and flash (the extent holds it), and that box grown by
   the full circles of the arcs and by the largest aperture (the extent lies within it). */
typedef struct {
    int flashes, lines, arcs, regions;
    double lo[4];
    double hi[4];
    double widest;
} expected_t;

static char* read_all(const char* path, long* size) {
    FILE* file = fopen(path, "rb");
    if (!file)
        return NULL;
    fseek(file, 0, SEEK_END);
    *size = ftell(file);
    fseek(file, 0, SEEK_SET);
    char* text = malloc((size_t)*size + 1);
    if (text && fread(text, 1, (size_t)*size, file) != (size_t)*size) {
        free(text);
        text = NULL;
    }
    if (text)
        text[*size] = 0;
    fclose(file);
    return text;
}

static void grow(double* box, double x, double y, int* first) {
    if (*first) {
        box[0] = box[2] = x;
        box[1] = box[3] = y;
        *first = 0;
        return;
    }
    box[0] = fmin(box[0], x);
    box[1] = fmin(box[1], y);
    box[2] = fmax(box[2], x);
    box[3] = fmax(box[3], y);
}

/* The largest number of an aperture definition's values (a bound on its extent). */
static double widest_aperture(const char* text, double unit) {
    double widest = 0;
    for (const char* p = strstr(text, "%ADD"); p; p = strstr(p + 1, "%ADD")) {
        const char* comma = strchr(p, ',');
        const char* end = strchr(p, '*');
        if (!comma || !end || comma > end)
            continue;
        for (const char* q = comma + 1; q < end; ++q) {
            char* after = NULL;
            const double v = fabs(strtod(q, &after));
            if (after != q) {
                widest = fmax(widest, v * unit);
                q = after - 1;
            }
        }
    }
    return widest;
}

static void expect_from_text(const char* text, expected_t* e) {
    memset(e, 0, sizeof *e);
    int decimals = 6;
    const char* fs = strstr(text, "%FS");
    if (fs) {
        const char* x = strchr(fs, 'X');
        if (x && x[1] && x[2])
            decimals = x[2] - '0';
    }
    const double unit = strstr(text, "%MOIN") ? 25.4 : 1.0;
    const double scale = unit / pow(10.0, decimals);
    e->widest = widest_aperture(text, unit);
    int mode = 1, op = 0, region = 0, pending = 0, first_lo = 1, first_hi = 1;
    long x = 0, y = 0;
    const char* p = text;
    while (*p) {
        while (*p && (unsigned char)*p <= ' ')
            ++p;
        if (*p == '%') {
            const char* end = strchr(p + 1, '%');
            if (!end)
                break;
            p = end + 1;
            continue;
        }
        const char* end = strchr(p, '*');
        if (!end)
            break;
        char block[256];
        size_t n = 0;
        for (const char* q = p; q < end && n + 1 < sizeof block; ++q)
            if (*q > ' ')
                block[n++] = *q;
        block[n] = 0;
        p = end + 1;
        if (!n || strncmp(block, "G04", 3) == 0)
            continue;
        int g = -1, d = -1, has_x = 0, has_y = 0;
        long nx = x, ny = y, i = 0, j = 0;
        for (const char* q = block; *q;) {
            const char letter = *q++;
            char* after = NULL;
            const long v = strtol(q, &after, 10);
            q = after > q ? after : q;
            switch (letter) {
            case 'G':
                g = (int)v;
                break;
            case 'D':
                d = (int)v;
                break;
            case 'X':
                nx = v, has_x = 1;
                break;
            case 'Y':
                ny = v, has_y = 1;
                break;
            case 'I':
                i = v;
                break;
            case 'J':
                j = v;
                break;
            default:
                break;
            }
        }
        if (g == 1 || g == 2 || g == 3)
            mode = g;
        if (g == 36) {
            region = 1, pending = 1;
            continue;
        }
        if (g == 37) {
            region = 0;
            continue;
        }
        if (d >= 1 && d <= 3)
            op = d;
        if (!has_x && !has_y && !(d >= 1 && d <= 3))
            continue;
        if (op == 1)
            grow(e->lo, x * scale, y * scale, &first_lo);
        if (op == 1 || op == 3)
            grow(e->lo, nx * scale, ny * scale, &first_lo);
        if (op == 1 && mode != 1) {
            const double r = hypot((double)i, (double)j) * scale;
            const double cx = (x + i) * scale, cy = (y + j) * scale;
            grow(e->hi, cx - r, cy - r, &first_hi);
            grow(e->hi, cx + r, cy + r, &first_hi);
        }
        if (region) {
            if (op == 2)
                pending = 1;
            else if (op == 1 && pending)
                ++e->regions, pending = 0;
        } else if (op == 3) {
            ++e->flashes;
        } else if (op == 1) {
            if (mode != 1)
                ++e->arcs;
            else if (nx != x || ny != y)
                ++e->lines;
            else
                ++e->flashes;
        }
        x = nx, y = ny;
    }
    if (first_hi)
        memcpy(e->hi, e->lo, sizeof e->hi);
    else
        for (int k = 0; k < 2; ++k) {
            e->hi[k] = fmin(e->hi[k], e->lo[k]);
            e->hi[k + 2] = fmax(e->hi[k + 2], e->lo[k + 2]);
        }
    e->hi[0] -= e->widest, e->hi[1] -= e->widest, e->hi[2] += e->widest, e->hi[3] += e->widest;
}

static int same_counts(const plexam_layer_info_t* a, const plexam_layer_info_t* b) {
    return a->points == b->points && a->lines == b->lines && a->arcs == b->arcs &&
           a->dark_regions == b->dark_regions && a->clear_regions == b->clear_regions;
}

static void check_board_layer(const char* path) {
    long size = 0;
    char* text = read_all(path, &size);
    CHECK(text != NULL, path);
    if (!text)
        return;
    expected_t e;
    expect_from_text(text, &e);
    free(text);

    plexam_format_t format;
    plexam_format_init(&format);
    plexam_result_t result = {0, NULL};
    CHECK(plexam_load_gerber(1, path, NULL, &format, &result) == 0, path);
    for (int k = 0; k < result.count; ++k)
        CHECK(result.items[k].code != PLEXAM_RESULT_APERTURE_UNDEFINED, path);
    plexam_error_term(&result);
    plexam_layer_info_t* found = NULL;
    plexam_layer_search(1, &found);
    CHECK(found != NULL, path);
    if (!found)
        return;
    const plexam_layer_info_t loaded = *found;
    CHECK(loaded.points == e.flashes, path);
    CHECK(loaded.lines == e.lines, path);
    CHECK(loaded.arcs == e.arcs, path);
    CHECK(loaded.dark_regions == e.regions && loaded.clear_regions == 0, path);
    const double tol = 1e-4;
    CHECK(loaded.xmin <= e.lo[0] + tol && loaded.ymin <= e.lo[1] + tol, path);
    CHECK(loaded.xmax >= e.lo[2] - tol && loaded.ymax >= e.lo[3] - tol, path);
    CHECK(loaded.xmin >= e.hi[0] - tol && loaded.ymin >= e.hi[1] - tol, path);
    CHECK(loaded.xmax <= e.hi[2] + tol && loaded.ymax <= e.hi[3] + tol, path);

    /* Saved with six decimals and loaded back: the same items, the same extent. */
    char saved[] = "/tmp/qx_gerber_c_XXXXXX";
    const int fd = mkstemp(saved);
    CHECK(fd >= 0, path);
    if (fd >= 0)
        close(fd);
    format.int_digits = 4;
    format.dec_digits = 6;
    CHECK(plexam_save_gerber(1, saved, &format) == 0, path);
    CHECK(plexam_load_gerber(2, saved, NULL, &format, &result) == 0, path);
    plexam_error_term(&result);
    plexam_layer_info_t* again = NULL;
    plexam_layer_search(2, &again);
    CHECK(again != NULL, path);
    if (again) {
        CHECK(same_counts(again, &loaded), path);
        /* Coordinates keep their six decimals; aperture sizes are written with four. */
        const double close = 1e-4;
        CHECK(fabs(again->xmin - loaded.xmin) < close && fabs(again->ymin - loaded.ymin) < close,
              path);
        CHECK(fabs(again->xmax - loaded.xmax) < close && fabs(again->ymax - loaded.ymax) < close,
              path);
    }
    remove(saved);
    CHECK(plexam_save_gerber(1, "/nonexistent-folder/layer.gbr", &format) == 0xF005, path);
    CHECK(plexam_save_gerber(55, saved, &format) == 0xF007, path);
    plexam_layer_delete(1);
    plexam_layer_delete(2);
    CHECK(plexam_layer_total() == 0, path);
}

static int board_layers(const char* corpus) {
    int checked = 0;
    char folder[1024];
    snprintf(folder, sizeof folder, "%s/kicad", corpus);
    DIR* boards = opendir(folder);
    if (!boards)
        return 0;
    struct dirent* board;
    while ((board = readdir(boards)) != NULL) {
        if (board->d_name[0] == '.')
            continue;
        static const char* const kinds[] = {"rs274x", "x2"};
        for (int k = 0; k < 2; ++k) {
            char dir[1400];
            snprintf(dir, sizeof dir, "%s/%s/%s", folder, board->d_name, kinds[k]);
            DIR* files = opendir(dir);
            if (!files)
                continue;
            struct dirent* file;
            while ((file = readdir(files)) != NULL) {
                if (file->d_name[0] == '.')
                    continue;
                char path[2048];
                snprintf(path, sizeof path, "%s/%s", dir, file->d_name);
                check_board_layer(path);
                ++checked;
            }
            closedir(files);
        }
    }
    closedir(boards);
    return checked;
}

static void write_file(const char* path, const char* bytes, size_t n) {
    FILE* file = fopen(path, "wb");
    if (file) {
        fwrite(bytes, 1, n, file);
        fclose(file);
    }
}

static int load_status(const char* path, int* results) {
    plexam_format_t format;
    plexam_format_init(&format);
    plexam_result_t result = {0, NULL};
    const int status = plexam_load_gerber(7, path, NULL, &format, &result);
    *results = result.count;
    plexam_error_term(&result);
    plexam_layer_delete(7);
    return status;
}

static void check_bad_input(const char* good) {
    /* A name of its own, so that test runs side by side do not write into each other's file. */
    char path[] = "/tmp/qx_gerber_c_bad_XXXXXX";
    const int fd = mkstemp(path);
    CHECK(fd >= 0, "temporary file");
    if (fd < 0)
        return;
    close(fd);
    /* Garbage bytes. */
    char garbage[4096];
    for (size_t k = 0; k < sizeof garbage; ++k)
        garbage[k] = (char)(1 + (k * 7919u) % 250u);
    write_file(path, garbage, sizeof garbage);
    int results = 0;
    int status = load_status(path, &results);
    CHECK(status != 0 && results > 0, "garbage");

    /* A good file cut in the middle of a block: what was read stays, nothing fails. */
    long size = 0;
    char* text = read_all(good, &size);
    if (text) {
        write_file(path, text, (size_t)size / 2 + 3);
        status = load_status(path, &results);
        CHECK(status == 0, "truncated");
        free(text);
    }

    /* Oversized: numbers beyond any range and a block longer than the reader accepts. */
    const char* huge = "%FSLAX46Y46*%%MOMM*%%ADD10C,0.1*%D10*"
                       "X99999999999999999999999Y-99999999999999999999D03*"
                       "X1Y1X2D01*";
    write_file(path, huge, strlen(huge));
    status = load_status(path, &results);
    CHECK(status != 0 && results > 0, "oversized numbers");
    const size_t long_size = 17u * 1024u * 1024u;
    char* long_block = malloc(long_size);
    if (long_block) {
        memset(long_block, '1', long_size);
        memcpy(long_block, "%FSLAX46Y46*%X", 14);
        write_file(path, long_block, long_size);
        free(long_block);
        status = load_status(path, &results);
        CHECK(status != 0 && results > 0, "oversized block");
    }
    remove(path);

    /* The engine goes on as before. */
    status = load_status(good, &results);
    CHECK(status == 0, good);
}

static int ticks = 0;
static int polls = 0;
static void count_tick(void) {
    ++ticks;
}
static void cancel_soon(void) {
    if (++polls == 3)
        plexam_signal_cancel_set();
}

static void check_progress_and_cancel(const char* path) {
    plexam_signal_t signal = {NULL, count_tick};
    plexam_signal_init(&signal);
    plexam_format_t format;
    plexam_format_init(&format);
    plexam_result_t result = {0, NULL};
    CHECK(plexam_load_gerber(3, path, NULL, &format, &result) == 0, path);
    plexam_error_term(&result);
    CHECK(ticks >= 90 && plexam_signal_progress_get() == 100, path);
    plexam_layer_info_t* whole = NULL;
    plexam_layer_search(3, &whole);
    const int whole_items = whole ? whole->points + whole->lines + whole->arcs : 0;

    plexam_signal_t cancelling = {cancel_soon, count_tick};
    plexam_signal_init(&cancelling);
    plexam_load_gerber(4, path, NULL, &format, &result);
    plexam_error_term(&result);
    plexam_layer_info_t* part = NULL;
    plexam_layer_search(4, &part);
    CHECK(part != NULL, path);
    if (part)
        CHECK(part->points + part->lines + part->arcs < whole_items, path);
    CHECK(plexam_signal_is_cancel() == 1, path);
    plexam_layer_delete(3);
    plexam_layer_delete(4);
    plexam_signal_t quiet = {NULL, NULL};
    plexam_signal_init(&quiet);
}

/* RS-274-D data with its apertures in a separate GAPFile: the host's format reads the data. */
static void check_separate_aperture_file(const char* corpus) {
    char data[1024];
    char apertures[1024];
    snprintf(data, sizeof data, "%s/gerbv/examples/ekf/l1.off", corpus);
    snprintf(apertures, sizeof apertures, "%s/gerbv/examples/ekf/ekf.gap", corpus);
    plexam_format_t format;
    plexam_format_init(&format);
    format.extended = 0;
    format.int_digits = 2;
    format.dec_digits = 3;
    format.inch = 1;
    plexam_result_t result = {0, NULL};
    CHECK(plexam_load_gerber(8, data, apertures, &format, &result) == 0, data);
    for (int k = 0; k < result.count; ++k)
        CHECK(result.items[k].code != PLEXAM_RESULT_APERTURE_UNDEFINED, result.items[k].text);
    plexam_error_term(&result);
    plexam_layer_info_t* info = NULL;
    plexam_layer_search(8, &info);
    CHECK(info != NULL && info->lines > 1000 && info->points > 100, data);
    if (info)
        CHECK(info->xmax - info->xmin > 100 && info->xmax - info->xmin < 1000, data);
    plexam_layer_delete(8);
}

/* Every regular file below the folder, whatever it holds (Gerber, drill data, pictures, notes),
   loads or is refused with a status, its result list is freed and no layer is left behind. */
static int load_every_file(const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir)
        return 0;
    int loaded = 0;
    struct dirent* entry;
    while ((entry = readdir(dir)) != NULL) {
        if (entry->d_name[0] == '.')
            continue;
        char path[2048];
        snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
        struct stat info;
        if (stat(path, &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            loaded += load_every_file(path);
            continue;
        }
        plexam_format_t format;
        plexam_format_init(&format);
        plexam_result_t result = {0, NULL};
        const int status = plexam_load_gerber(11, path, NULL, &format, &result);
        CHECK(status == 0 || result.count > 0, path);
        for (int k = 0; k < result.count; ++k)
            CHECK(result.items[k].code >= 1000 && result.items[k].code <= 1999, path);
        plexam_error_term(&result);
        CHECK(result.count == 0 && result.items == NULL, path);
        plexam_layer_info_t* layer = NULL;
        plexam_layer_search(11, &layer);
        if (layer)
            CHECK(layer->xmin <= layer->xmax && layer->ymin <= layer->ymax, path);
        plexam_layer_delete(11);
        CHECK(plexam_layer_total() == 0, path);
        ++loaded;
    }
    closedir(dir);
    return loaded;
}

/* What the parameters and apertures of a gerbv test input do to the layer, worked out by hand
   from the file's text (inch files: 1 in = 25.4 mm; every extent includes the aperture). */
typedef struct {
    const char* file;
    int flashes, lines, arcs, dark_regions, clear_regions;
    double xmin, ymin, xmax, ymax;
} feature_case_t;

#define IN(v) ((v)*25.4)

static const feature_case_t feature_cases[] = {
    /* A cross of two 0.05 in draws, 3 x 2 times at steps of 5 and 2 in. */
    {"test-layer-step-and_repeat-1.gbx", 0, 2, 0, 0, 0, IN(-1.025), IN(-1.025), IN(11.025),
     IN(3.025)},
    /* A region square 0.4..0.6 x 0..0.2 in, 3 x 2 times at steps of 1 in. */
    {"test-layer-step-and_repeat-2.gbx", 0, 0, 0, 1, 0, IN(0.4), IN(0), IN(2.6), IN(1.2)},
    /* A dark region of 4 x 4 in, a clear knock-out box of 3 x 3 in, the cross on top. */
    {"test-layer-knockout-1.gbx", 0, 2, 0, 1, 1, IN(-2), IN(-2), IN(2), IN(2)},
    /* The same with a knock-out given by its margin alone: a clear box around the cross drawn
       after it (1.025 in either way) grown by 0.5 in, inside the dark region. */
    {"test-layer-knockout-2.gbx", 0, 2, 0, 1, 1, IN(-2), IN(-2), IN(2), IN(2)},
    /* Draws (1,1)-(3,1) and (2,0)-(2,2) in, moved by (-2,-1) in by the layer offset. */
    {"test-layer-offset-1.gbx", 0, 2, 0, 0, 0, IN(-1.025), IN(-1.025), IN(1.025), IN(1.025)},
    /* Three draws from the origin to (1,0), (1,1) and (0,1) in, mirrored in both axes. */
    {"test-layer-mirror-image-1.gbx", 0, 3, 0, 0, 0, IN(-1.025), IN(-1.025), IN(0.025), IN(0.025)},
    /* Four regions: a square with a round right side (out to x 0.3 in), a square, a diamond and
       a narrow slit, the last one closed by the reader. */
    {"test-polygon-fill-1.gbx", 0, 0, 0, 4, 0, IN(0), IN(0), IN(0.6), IN(0.5)},
    /* Primitive 21 of 0.0787 x 0.1181 in turned by 15 degrees, flashed at (0.3, 0.3) in: half
       sizes 0.03935 cos 15 + 0.05905 sin 15 and 0.03935 sin 15 + 0.05905 cos 15. */
    {"test-aperture-macro-line21-rotation.gbx", 1, 0, 0, 0, 0, IN(0.3 - 0.0532921),
     IN(0.3 - 0.0672227), IN(0.3 + 0.0532921), IN(0.3 + 0.0672227)},
};

static void check_feature_cases(const char* corpus) {
    for (size_t k = 0; k < sizeof feature_cases / sizeof feature_cases[0]; ++k) {
        const feature_case_t* c = &feature_cases[k];
        char path[1024];
        snprintf(path, sizeof path, "%s/gerbv/test-inputs/%s", corpus, c->file);
        plexam_format_t format;
        plexam_format_init(&format);
        plexam_result_t result = {0, NULL};
        CHECK(plexam_load_gerber(12, path, NULL, &format, &result) == 0, path);
        plexam_error_term(&result);
        plexam_layer_info_t* layer = NULL;
        plexam_layer_search(12, &layer);
        CHECK(layer != NULL, path);
        if (layer) {
            CHECK(layer->points == c->flashes && layer->lines == c->lines && layer->arcs == c->arcs,
                  path);
            CHECK(layer->dark_regions == c->dark_regions &&
                      layer->clear_regions == c->clear_regions,
                  path);
            const double tol = 2e-3;
            CHECK(fabs(layer->xmin - c->xmin) < tol && fabs(layer->ymin - c->ymin) < tol, path);
            CHECK(fabs(layer->xmax - c->xmax) < tol && fabs(layer->ymax - c->ymax) < tol, path);
            if (fabs(layer->xmin - c->xmin) >= tol || fabs(layer->ymax - c->ymax) >= tol ||
                fabs(layer->xmax - c->xmax) >= tol || fabs(layer->ymin - c->ymin) >= tol)
                fprintf(stderr, "  extent %.4f %.4f %.4f %.4f, expected %.4f %.4f %.4f %.4f\n",
                        layer->xmin, layer->ymin, layer->xmax, layer->ymax, c->xmin, c->ymin,
                        c->xmax, c->ymax);
        }
        plexam_layer_delete(12);
    }
}

/* The gerbv inputs whose counts and extent the reading of board layers can take from the text:
   every aperture kind drawn and flashed (oblongs and polygons with holes are written back as
   macros), and arcs in both quadrant modes. (test-circular-interpolation-1.gbx is left out: its
   last single-quadrant arc has no centre at the same distance from both ends, so the reader
   draws it as a line, which the text count cannot know.) */
static void check_gerbv_apertures(const char* corpus) {
    static const char* const files[] = {
        "test-aperture-circle-1.gbx",        "test-aperture-circle-flash-1.gbx",
        "test-aperture-obround-1.gbx",       "test-aperture-obround-flash-1.gbx",
        "test-aperture-rectangle-1.gbx",     "test-aperture-rectangle-flash-1.gbx",
        "test-aperture-polygon-flash-1.gbx", "test-circular-interpolation-mq-ccw.gbx",
    };
    for (size_t k = 0; k < sizeof files / sizeof files[0]; ++k) {
        char path[1024];
        snprintf(path, sizeof path, "%s/gerbv/test-inputs/%s", corpus, files[k]);
        check_board_layer(path);
    }
}

int main(void) {
#ifdef QX_CORPUS_DIR
    const char* corpus = QX_CORPUS_DIR;
#else
    const char* corpus = "";
#endif
    CHECK(plexam_init() == 0, "init");
    const int checked = board_layers(corpus);
    if (checked == 0) {
        printf("corpus not found under %s: board layers skipped\n", corpus);
    } else {
        char good[1024];
        snprintf(good, sizeof good,
                 "%s/kicad/kit-dev-coldfire-xilinx_5213/x2/kit-dev-coldfire-xilinx_5213-B_Cu.gbl",
                 corpus);
        check_bad_input(good);
        check_separate_aperture_file(corpus);
        check_progress_and_cancel(good);

        char gerbv[1024];
        snprintf(gerbv, sizeof gerbv, "%s/gerbv/test-inputs", corpus);
        const int inputs = load_every_file(gerbv);
        snprintf(gerbv, sizeof gerbv, "%s/gerbv/examples", corpus);
        const int examples = load_every_file(gerbv);
        CHECK(inputs > 40 && examples > 80, "gerbv files");
        check_feature_cases(corpus);
        check_gerbv_apertures(corpus);
        int results_after = 0;
        const int status_after = load_status(good, &results_after);
        CHECK(status_after == 0, good);
    }
    CHECK(plexam_terminate() == 0, "terminate");
    if (failures == 0)
        printf("Gerber through the C interface: %d board layers, all checks passed\n", checked);
    return failures == 0 ? 0 : 1;
}
