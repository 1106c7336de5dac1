#include "engine/layers/trace_file.h"

#include "engine/base/files.h"
#include "engine/base/status.h"

#include <string>

namespace {

struct trace_state_t {
    std::string path;
    bool active = false;
};

trace_state_t& trace_state() {
    static trace_state_t state;
    return state;
}

} // namespace

int32_t trace_start(const char* path) {
    trace_state_t& state = trace_state();
    if (state.active)
        return ST_OK;
    if (!path || !*path)
        return err_raise(ST_BAD_ARG);
    FILE* file = nullptr;
    if (const int32_t status = file_open(path, "w", &file))
        return status;
    if (file_close(file) != 0)
        return err_raise(ST_WRITE);
    state.path = path;
    state.active = true;
    return ST_OK;
}

void trace_stop() {
    trace_state().active = false;
}

int32_t trace_active() {
    return trace_state().active ? 1 : 0;
}

int32_t trace_line(const char* text) {
    const trace_state_t& state = trace_state();
    if (!state.active)
        return ST_OK;
    FILE* file = nullptr;
    if (const int32_t status = file_open(state.path.c_str(), "a", &file))
        return status;
    const int32_t status = file_write_line(text ? text : "<null>", file);
    if (file_close(file) != 0 && status == ST_OK)
        return err_raise(ST_WRITE); // the line may not have reached the file
    return status;
}

int32_t trace_pair(const char* name, const char* value) {
    std::string text = name ? name : "";
    text += ": ";
    text += value ? value : "";
    text += '\n'; // the pair is followed by an empty line
    return trace_line(text.c_str());
}
