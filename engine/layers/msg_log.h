#pragma once

// The project's message log: what the Gerber modules report while loading, by message class
// and number, with the text from the engine's message file. A message raised again with the
// same class, number and text is counted instead of stored again. The log belongs to the
// project's display-mode record and is emptied with the project; the host never sees it.

#include "engine/base/message_files.h"
#include "engine/layers/msg_log_types.h"

#include <cstdint>

struct prj_t;
struct msg_list_t;
struct msg_node_t;

// The class text of messages copied from the reader.
extern const char* const MSG_LOG_READER_CLASS; // "%%%%util-ig"

void msg_log_clear(msg_log_t* log);

// The project whose log receives messages; null: the current project, bound on first use.
void msg_log_bind(prj_t* project);
prj_t* msg_log_project();
// Called when a project is released, so that no binding outlives it.
void msg_log_forget(prj_t* project);
// The project's log and its capacity (the display-mode record's message limit).
msg_log_t* msg_log_of(prj_t* project);
// The numbers of entries of the current project's log that are errors (8000 to 8999) and
// warnings (9000 to 9999). Null outputs: 0xF001.
[[nodiscard]] int32_t prj_log_counts(int32_t* errors, int32_t* warnings);

[[nodiscard]] int32_t msg_log_node_new(msg_log_t* log, msg_log_entry_t** out);
// The first entry of that class and number and, when text is not null, that text.
[[nodiscard]] int32_t msg_log_find(const msg_log_t* log, const char* cls, int32_t number,
                                   const char* text, msg_log_entry_t** out);
// Counts an entry up, or appends a new one with count 1.
[[nodiscard]] int32_t msg_log_add(msg_log_t* log, const char* cls, int32_t number,
                                  const char* text);
// Removes every entry of that class and number from the bound project's log.
[[nodiscard]] int32_t msg_log_remove(const char* cls, int32_t number);
msg_log_entry_t* msg_log_first_error(const msg_log_t* log);
msg_log_entry_t* msg_log_first_warning(const msg_log_t* log);
int32_t msg_is_error(int32_t number);   // 8000 to 8999
int32_t msg_is_warning(int32_t number); // 9000 to 9999

// A class text and text added once (number and count 0); nothing when the log is full.
[[nodiscard]] int32_t msg_log_add_text(const char* cls, const char* text);
[[nodiscard]] int32_t msg_log_add_text_to(prj_t* project, const char* cls, const char* text);
int32_t msg_log_has_text(const msg_log_t* log, const char* cls, const char* text);

// Records a message by class and number into the bound project's log; the text is the message
// file's, formatted with the arguments, or null when the file has none. Answers the number.
int32_t msg_log_record(const char* cls, int32_t number, const char* text);
template <typename... Args> int32_t msg_log_format(const char* cls, int32_t number, Args... args) {
    const char* text = msf_text(cls, number) ? msf_format(cls, number, args...) : nullptr;
    return msg_log_record(cls, number, text);
}

// The messages of the Gerber modules.
void vrk274x_msg_10(const char* path);
void vrk274x_msg_20(int32_t a, int32_t b);
void vrk274x_msg_30(const char* object);
void vrk274x_msg_50(int32_t dcode);
void vrk274x_msg_60(int32_t dcode);
void vrk274x_msg_70(const char* parameter);
void vrk274x_msg_70_points(double first_x, double first_y, double last_x, double last_y);
void vrkgbr_msg_40(const char* path);
void vrkgbr_msg_50(const char* path, int32_t result);
void vrkgbr_msg_60(const char* object);
void vrkgbr_msg_80(int32_t value);
void vrkgbr_msg_90(int32_t value);

// The reader's own message list copied into the current project's log after a load.
[[nodiscard]] int32_t gbr_copy_reader_messages(const msg_list_t* reader_messages);
// The first copied reader entry of that reader code in the bound project's log (null if none).
[[nodiscard]] int32_t gbr_find_reader_message(int32_t code, msg_log_entry_t** out);
