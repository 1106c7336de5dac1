#pragma once

// Loading and saving a whole document: the text header, then at its `header_size` the body, a
// version word and the model record.
//
// Saving writes the whole file into a temporary file beside the target and renames it over the
// target, so a failed save leaves an earlier document whole. Loading reads into a new model and
// installs it only when the whole body was read and nothing follows it, so a damaged file
// leaves the database as it was.

#include "mware/body_reader.h"
#include "mware/body_writer.h"
#include "mware/cad_file_header.h"
#include "mware/document_models.h"

#include <string>

namespace mware {

// Results of LoadDocumentFile.
enum : int {
    load_ok = 0,
    load_wrong_version = 1, // the header's version is not 1.0; nothing else was read
    load_read_error = 2,    // the body is damaged, short or followed by more bytes
    load_bad_header = 3,    // the header's digit fields are not numbers
};

// Results of SaveDocumentFile.
enum : int {
    save_ok = 0,
    save_write_error = 1, // the file was not written; an earlier file stays as it was
};

// Reads the file's header into `header` and its model into the current model's slot of the
// database: the process model when `current_model` is not 0, else the main model. Raises
// EInOutError, naming the file, when the file cannot be read.
int LoadDocumentFile(const std::string& file_name, TCadFileHeader& header,
                     document_models& database);

// Writes `header` and the model that the selector names. With the selector at 0 the database
// first builds its compacted copy, which is written when it holds any pattern. The selector is
// 0 afterwards. Raises EInOutError, naming the file, when the file cannot be created.
int SaveDocumentFile(const std::string& file_name, const TCadFileHeader& header,
                     document_models& database);

// The body: the version word of the database record and the model record.
void write_body(body_writer& w, const db_cad2& model);
// Reads a whole body into `model`, which changes only when the read succeeded; the patterns of
// large layers are decoded on helper threads, as many as the process has processors (at most
// eight).
bool read_body(body_reader& r, db_cad2& model);

} // namespace mware
