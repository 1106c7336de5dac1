#pragma once

// The entries of a project's message log (operations: msg_log.h).

#include <cstdint>

struct msg_log_entry_t {
    char* cls; // owned
    int32_t number;
    char* text; // owned, may be null
    int32_t count;
    msg_log_entry_t* next;
    msg_log_entry_t* prev;
};

struct msg_log_t {
    int32_t count;
    msg_log_entry_t* head;
    msg_log_entry_t* tail;
};
