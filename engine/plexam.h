#ifndef PLEXAM_H
#define PLEXAM_H

/*
 * plexam: the engine library's interface for its host.
 *
 * The host loads Gerber files into numbered engine layers, runs the outline command from one
 * layer into another, saves layers as Gerber files and reads result lists back; progress and
 * cancel go through two host callbacks. Plain C, usable from C11 and C++.
 *
 * Call order: plexam_init; the three *_init functions on the host's records; plexam_signal_init;
 * then loads, outline runs, saves and layer deletions; plexam_terminate at the end. Every
 * export runs on the caller's thread; the callbacks are called on that thread from inside
 * plexam_load_gerber, plexam_save_gerber and plexam_outline_exec.
 *
 * Result lists are filled with memory of the engine: give them back with plexam_error_term.
 */

#include <stdint.h>

#if defined(__GNUC__)
#define PLEXAM_API __attribute__((visibility("default")))
#else
#define PLEXAM_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The version text that plexam_version returns. */
#define PLEXAM_VERSION_TEXT "1.00.05"

/* The full scale of progress values. */
#define PLEXAM_PROGRESS_MAX 100

/* Public result codes of plexam_result_item_t. */
enum {
    PLEXAM_RESULT_FILE_MISSING = 1000,         /* text: the file path */
    PLEXAM_RESULT_APERTURE_UNDEFINED = 1100,   /* text: "D<n>" */
    PLEXAM_RESULT_APERTURE_SQUARE_LINE = 1110, /* text: "D<n>" */
    PLEXAM_RESULT_APERTURE_CANNOT_DRAW = 1120, /* text: "D<n>" */
    PLEXAM_RESULT_REGION_OPEN = 1130,          /* text: "x,y" of the break */
    PLEXAM_RESULT_LAYER_MISSING = 1200,        /* text: "LAYER=<n>" */
    PLEXAM_RESULT_LAYER_EMPTY = 1210,          /* text: "LAYER=<n>" */
    PLEXAM_RESULT_LOOP_OUTPUT = 1300,          /* text: "LAYER=<n>", count: loops found */
    PLEXAM_RESULT_OTHER = 1999
};

/* What a load makes of a draw whose start and end coincide (plexam_format_t.read_mode). */
enum {
    PLEXAM_READ_ZERO_KEEP = 0, /* kept as a line of no length */
    PLEXAM_READ_ZERO_DROP = 1, /* left out */
    PLEXAM_READ_ZERO_FLASH = 2 /* the aperture imaged at the point, as a flash (the default) */
};

/* The Gerber format of a file that is loaded or saved (defaults: plexam_format_init). */
typedef struct plexam_format_t {
    int32_t extended;       /* 1: RS-274X with its own apertures; 0: separate aperture file */
    int32_t ebcdic;         /* nonzero: the file is in EBCDIC */
    int32_t incremental;    /* nonzero: incremental coordinates */
    int32_t trailing_zeros; /* nonzero: trailing zeros omitted; else leading zeros omitted */
    int32_t inch;           /* nonzero: inch; else mm */
    int32_t int_digits;     /* integer digits of a coordinate */
    int32_t dec_digits;     /* decimal digits of a coordinate; a save takes at most 8 */
    int32_t quarter_arcs;   /* nonzero: arcs within one quadrant */
    int32_t has_eob;        /* nonzero: eob ends a block */
    char eob;               /* the end-of-block character used when has_eob is set */
    int32_t read_mode;      /* zero-length draws: a PLEXAM_READ_ZERO_* value */
    int32_t option_a;       /* reader option bits */
    int32_t option_b;       /* reader option value */
    double resolution;      /* smallest coordinate step */
    double scale_a;         /* RS-274X save: scale factor A */
    double scale_b;         /* RS-274X save: scale factor B */
    int32_t mirror;         /* RS-274X save: 0 A0B0, 1 A0B1, 2 A1B0, 3 A1B1, negative none */
} plexam_format_t;

/* The outline command's parameters (defaults: plexam_outline_init). */
typedef struct plexam_outline_t {
    int32_t loop;          /* nonzero: run the loop command first */
    double loop_tolerance; /* tolerance of the loop command */
    double loop_aperture;  /* aperture size of the loop command */
    int32_t loop_layer;    /* layer that receives the loops */
    int32_t loop_dcode_a;  /* D code of loop parts written with a following part */
    int32_t loop_dcode_b;  /* D code of the other loop parts */
    int32_t smooth;        /* nonzero: the seven values below are the tolerance set */
    double smooth_line;
    double smooth_arc;
    double smooth_circle;
    double smooth_arc_max;
    double arc_to_line;
    double delete_size;
    double outline_grid; /* raster grid step, always used */
} plexam_outline_t;

/* The offset applied by the outline command (defaults: plexam_offset_init). */
typedef struct plexam_offset_t {
    int32_t mode;    /* 0: plain offset; nonzero: extra is used too */
    double distance; /* below 1e-6 in size: no offset; the sign picks the side */
    double extra;
} plexam_offset_t;

/* The host's callbacks; either may be null. */
typedef struct plexam_signal_t {
    void (*poll)(void); /* called from every cancel check */
    void (*tick)(void); /* called once per percent of progress gained */
} plexam_signal_t;

typedef struct plexam_result_item_t {
    int32_t code;  /* public result code */
    int32_t count; /* how often this code and text were reported */
    char* text;    /* the engine's text, may be null */
} plexam_result_item_t;

typedef struct plexam_result_t {
    int32_t count;
    plexam_result_item_t* items; /* null when count is 0 */
} plexam_result_t;

/* A layer's summary; plexam_layer_search hands out one static record of the engine. */
typedef struct plexam_layer_info_t {
    int32_t layer;
    const char* source; /* path of the file the layer was read from */
    int32_t points;
    int32_t lines;
    int32_t arcs;
    int32_t dark_regions;
    int32_t clear_regions;
    /* The layer's extent in millimetres over every step-and-repeat copy, apertures included
       (all 0 for an empty layer). */
    double xmin;
    double ymin;
    double xmax;
    double ymax;
} plexam_layer_info_t;

PLEXAM_API int plexam_init(void);
PLEXAM_API int plexam_terminate(void);
PLEXAM_API const char* plexam_version(void);
PLEXAM_API int plexam_load_gerber(int layer, const char* gerber_file, const char* aperture_file,
                                  plexam_format_t* format, plexam_result_t* result);
PLEXAM_API int plexam_save_gerber(int layer, const char* file, plexam_format_t* format);
PLEXAM_API int plexam_format_init(plexam_format_t* format);
PLEXAM_API int plexam_outline_exec(int source_layer, int* target_layer, plexam_offset_t* offset,
                                   plexam_outline_t* outline, plexam_result_t* result);
PLEXAM_API int plexam_outline_init(plexam_outline_t* outline);
PLEXAM_API int plexam_offset_init(plexam_offset_t* offset);
PLEXAM_API int plexam_layer_search(int layer, plexam_layer_info_t** info);
PLEXAM_API int plexam_layer_vacant(int* layer);
PLEXAM_API int plexam_layer_total(void);
PLEXAM_API int plexam_layer_delete(int layer);
PLEXAM_API int plexam_error_term(plexam_result_t* result);
PLEXAM_API int plexam_signal_progress_max(void);
PLEXAM_API int plexam_signal_init(plexam_signal_t* signal);
PLEXAM_API int plexam_signal_progress_get(void);
PLEXAM_API int plexam_signal_cancel_set(void);
PLEXAM_API int plexam_signal_is_cancel(void);

#ifdef __cplusplus
}
#endif

#endif /* PLEXAM_H */
