#pragma once

// The message list of one exported call, and its conversion into the host's result list.
//
// Each distinct code and text (texts compared without ASCII case) is one node, counted as often
// as it was reported, in the order of first report. At the end of the call the list becomes the
// host's plexam_result_t with the public result codes.

#include "engine/plexam.h"

#include <cstdint>

enum : int32_t {
    MSG_FILE_MISSING = 100000,
    MSG_READER_FILE_MISSING = 9000,
    MSG_APT_UNDEFINED = 100100,
    MSG_APT_SQUARE_LINE = 100110,
    MSG_APT_CANNOT_DRAW = 100120,
    MSG_REGION_OPEN = 100130,
    MSG_LAYER_MISSING = 100200,
    MSG_LAYER_EMPTY = 100210,
    MSG_OUTPUT_LAYER = 100220,
    // Codes of the aperture check before they are renamed.
    MSG_CHECK_APT_UNDEFINED = 8000,
    MSG_CHECK_APT_SQUARE_LINE = 8010,
    MSG_CHECK_APT_CANNOT_DRAW = 8020,
    MSG_CHECK_REGION_OPEN = 8100,
};

struct msg_node_t {
    int32_t code;
    int32_t count;
    char* text;
    msg_node_t* next;
    msg_node_t* prev;
};

struct msg_list_t {
    int32_t count;
    msg_node_t* head;
    msg_node_t* tail;
};

void msg_list_init(msg_list_t* list);
void msg_list_clear(msg_list_t* list);
void msg_node_free(msg_node_t* node);
[[nodiscard]] int32_t msg_list_new_node(msg_list_t* list, msg_node_t** out);
[[nodiscard]] int32_t msg_list_find(const msg_list_t* list, int32_t code, const char* text,
                                    msg_node_t** out);
void msg_list_add(msg_list_t* list, int32_t code, const char* text);

void msg_map_reader_codes(msg_list_t* list);
void msg_add_missing_file(msg_list_t* list, const char* path);
void msg_add_output_layer(msg_list_t* list, int32_t layer);

void msg_list_to_result(plexam_result_t* result, msg_list_t* list);
void result_item_set(plexam_result_item_t* item, const msg_node_t* node);
int32_t result_code_map(const msg_node_t* node);
void result_free(plexam_result_t* result);
