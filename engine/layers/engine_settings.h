#pragma once

// The engine's settings record: one root holding every settings section by value, the
// operations on all sections at once, the snapshot that saves and restores the engine's
// settings around a change, and the set-up and release that plexam_init and plexam_terminate
// run.
//
// The root holds every settings section, "qvs-setup-auto", "qvs-setup-envs", "qvs-setup-fio",
// "qvs-setup-folder", "qvs-setup-font", "qvs-setup-layers", "qvs-setup-mark", "qvs-setup-odb",
// "qvs-setup-options", "qvs-setup-pls" and "qvs-setup-utils"; the whole-record operations
// take them in the order auto, envs, fio, folder, font, mark, odb, options, pls, utils (never
// the layers section, whose colour tables outlive a set-up).
//
// Nothing in the engine reads or writes a whole settings file: each section has its own reader
// and writer, and a caller that holds a file finds a section's opening line (key 4, the
// section name compared ignoring case) before handing the file to the section's reader.

#include "engine/layers/run_params_auto.h"
#include "engine/layers/run_params_options.h"
#include "engine/layers/run_params_utils.h"
#include "engine/layers/settings_envs.h"
#include "engine/layers/settings_fio.h"
#include "engine/layers/settings_folder.h"
#include "engine/layers/settings_font.h"
#include "engine/layers/settings_layers.h"
#include "engine/layers/settings_mark.h"
#include "engine/layers/settings_odb.h"
#include "engine/layers/settings_pls.h"

#include <cstdint>

struct setup_t {
    setup_auto_t auto_;
    setup_envs_t envs;
    setup_fio_t fio;
    dfile_table_t folder;
    setup_font_t font;
    setup_layers_t layers;
    setup_mark_t mark;
    setup_odb_t odb;
    setup_options_t options;
    setup_pls_t pls;
    setup_utils_t utils;
};

// The engine's own root.
setup_t* setup_root();

// Each runs the section operation of that name on every section of the root, in order. Null
// does nothing (reset: the sections report 0xF001 for none).
void setup_defaults_all(setup_t* root);
void setup_release_all(setup_t* root);
void setup_reset_all(setup_t* root);
void setup_init_all(setup_t* root);
// Every section of the source into the destination; the source owns nothing afterwards that
// the destination shares.
void setup_assign_all(setup_t source, setup_t* destination);

void setup_defaults_all_cur();
void setup_release_all_cur();
void setup_reset_all_cur();
void setup_init_all_cur();

// Saves a copy of the engine's settings, and puts it back (releasing the copy's texts). A
// restore without a snapshot puts back the defaults.
void setup_snapshot();
void setup_restore();

// The settings side of plexam_init: every section to its defaults (texts of an earlier set-up
// released) and the application kind set up. And of plexam_terminate: the texts released.
void setup_engine_start();
void setup_engine_stop();
