// The exported functions of libplexam.so: thin wrappers over the engine's command bodies.
//
// Every export keeps exceptions inside the library (a C host cannot catch them) and checks the
// records it is handed, since a null record from the host must not bring the process down.

#include "engine/plexam.h"

#include "engine/base/arena.h"
#include "engine/base/messages.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/commands/commands.h"

#include <new>

namespace {

// Runs body, turning an escaping exception into a status: out of memory, or a bad state. A
// command during which an engine allocation failed reports out of memory (0x1001), also where
// an inner step could only drop what it was adding (a message, a switch) and carry on, or made
// a failure of its own kind of it (an unreadable file, a bad state): the host learns the cause.
template <typename Body> int guarded(Body body) noexcept {
    try {
        mem_ok_set();
        const int status = body();
        return mem_ok() || status == ST_NO_MEMORY ? status : err_raise(ST_NO_MEMORY);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    } catch (...) {
        return err_raise(mem_ok() ? ST_BAD_STATE : ST_NO_MEMORY);
    }
}

// Runs a command with its own message list and hands the list to the host's result list.
template <typename Command> int with_messages(plexam_result_t* result, Command command) {
    msg_list_t messages;
    msg_list_init(&messages);
    int status = 0;
    try {
        status = command(&messages);
    } catch (...) {
        msg_list_clear(&messages);
        throw;
    }
    msg_list_to_result(result, &messages);
    msg_list_clear(&messages);
    return status;
}

} // namespace

extern "C" {

int plexam_init(void) {
    return guarded([] { return engine_init(); });
}

int plexam_terminate(void) {
    return guarded([] {
        engine_term();
        return ST_OK;
    });
}

const char* plexam_version(void) {
    return PLEXAM_VERSION_TEXT;
}

int plexam_load_gerber(int layer, const char* gerber_file, const char* aperture_file,
                       plexam_format_t* format, plexam_result_t* result) {
    if (!format)
        return err_raise(ST_BAD_ARG);
    return guarded([&] {
        return with_messages(result, [&](msg_list_t* messages) {
            return cmd_load_gerber(layer, gerber_file, aperture_file, format, messages);
        });
    });
}

int plexam_save_gerber(int layer, const char* file, plexam_format_t* format) {
    if (!format)
        return err_raise(ST_BAD_ARG);
    return guarded([&] { return cmd_save_gerber(layer, file, format); });
}

int plexam_format_init(plexam_format_t* format) {
    if (!format)
        return err_raise(ST_BAD_ARG);
    format_init(format);
    return 0;
}

int plexam_outline_exec(int source_layer, int* target_layer, plexam_offset_t* offset,
                        plexam_outline_t* outline, plexam_result_t* result) {
    if (!target_layer || !offset || !outline)
        return err_raise(ST_BAD_ARG);
    return guarded([&] {
        return with_messages(result, [&](msg_list_t* messages) {
            return cmd_outline(source_layer, target_layer, offset, outline, messages);
        });
    });
}

int plexam_outline_init(plexam_outline_t* outline) {
    if (!outline)
        return err_raise(ST_BAD_ARG);
    outline_init(outline);
    return 0;
}

int plexam_offset_init(plexam_offset_t* offset) {
    if (!offset)
        return err_raise(ST_BAD_ARG);
    offset_init(offset);
    return 0;
}

int plexam_layer_search(int layer, plexam_layer_info_t** info) {
    return guarded([&] {
        plexam_layer_info_t* found = cmd_layer_search(layer);
        if (info)
            *info = found;
        return 0;
    });
}

int plexam_layer_vacant(int* layer) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    return guarded([&] { return cmd_layer_vacant(layer); });
}

int plexam_layer_total(void) {
    return guarded([] { return cmd_layer_total(); });
}

int plexam_layer_delete(int layer) {
    return guarded([&] { return cmd_layer_delete(layer); });
}

int plexam_error_term(plexam_result_t* result) {
    result_free(result);
    return 0;
}

int plexam_signal_progress_max(void) {
    return PLEXAM_PROGRESS_MAX;
}

int plexam_signal_init(plexam_signal_t* signal) {
    if (!signal)
        return err_raise(ST_BAD_ARG);
    sig_host_init(signal->poll, signal->tick);
    return 0;
}

int plexam_signal_progress_get(void) {
    return sig_progress_get();
}

int plexam_signal_cancel_set(void) {
    sig_cancel_set(SIG_CANCEL);
    return 0;
}

int plexam_signal_is_cancel(void) {
    return guarded([] { return sig_is_cancel(); });
}

} // extern "C"
