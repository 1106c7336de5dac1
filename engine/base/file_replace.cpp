/*
 * Collects a text in memory and hands it to platform::write_file_atomically in one piece, turning
 * the step that failed into a status. A file_text_t is opened, written through its stream, and
 * then either replaced or discarded, which closes the stream and frees the bytes. A null stream
 * marks it as finished: another replace gives ST_BAD_ARG and another discard does nothing.
 */
#include "engine/base/file_replace.h"

#include "engine/base/status.h"
#include "platform/file_io.h"

#include <cstdlib>
#include <new>

namespace {

// Closes the stream, leaving bytes and size as the stream last had them; false when part of the
// text could not be held.
bool close_stream(file_text_t* text) {
    // The error flag must be read before fclose ends the stream. The two results are taken
    // separately so that the stream is closed even after a failed write.
    const bool whole = std::ferror(text->stream) == 0;
    const bool closed = std::fclose(text->stream) == 0;
    text->stream = nullptr;
    return whole && closed;
}

void release(file_text_t* text) {
    // open_memstream allocates the block with malloc, so it goes back through std::free.
    std::free(text->bytes);
    text->bytes = nullptr;
    text->size = 0;
}

int32_t status_of(const platform::write_failure& failure) {
    switch (failure.step) {
    case platform::write_step::create:
    case platform::write_step::rename:
        return ST_WRITE_OPEN;
    case platform::write_step::write:
    case platform::write_step::sync:
    case platform::write_step::close:
        break;
    }
    return ST_WRITE;
}

int32_t replace_bytes(const char* path, const char* bytes, size_t size) {
    if (!path || !*path)
        return err_raise(ST_BAD_ARG);
    // Copying the bytes into a std::string may throw; callers expect a status, so bad_alloc
    // becomes one here.
    try {
        platform::write_failure failure;
        if (!platform::write_file_atomically(path, std::string(bytes, size), failure))
            return err_raise(status_of(failure));
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

} // namespace

int32_t file_text_open(file_text_t* text) {
    if (!text)
        return err_raise(ST_BAD_ARG);
    text->bytes = nullptr;
    text->size = 0;
    // The stream keeps the addresses of both fields and updates them on flush and close, so the
    // file_text_t must not move while the stream is open.
    text->stream = open_memstream(&text->bytes, &text->size);
    return text->stream ? ST_OK : err_raise(ST_NO_MEMORY);
}

int32_t file_text_replace(file_text_t* text, const char* path) {
    if (!text || !text->stream)
        return err_raise(ST_BAD_ARG);
    int32_t status = close_stream(text) ? ST_OK : err_raise(ST_NO_MEMORY);
    if (status == ST_OK)
        status = replace_bytes(path, text->bytes ? text->bytes : "", text->size);
    release(text);
    return status;
}

void file_text_discard(file_text_t* text) {
    if (!text || !text->stream)
        return;
    close_stream(text);
    release(text);
}

int32_t file_replace(const char* path, const std::string& bytes) {
    return replace_bytes(path, bytes.data(), bytes.size());
}
