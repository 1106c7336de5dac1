#pragma once

// Replacing a file whole or not at all. A writer writes the new text into a memory stream (an
// ordinary FILE*, so every stream writer of the engine serves unchanged), and only a text
// written whole replaces the file, through platform::write_file_atomically: a temporary file
// beside it, synced to disk and renamed over the old one. A failure at any step leaves the old
// file as it was and no temporary behind.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct file_text_t {
    std::FILE* stream; // the memory stream the writer writes to
    char* bytes;       // what was written, once the stream is closed
    size_t size;
};

// Opens the memory stream; 0x1001 when it cannot be had.
[[nodiscard]] int32_t file_text_open(file_text_t* text);
// Closes the stream and replaces the file at path with what was written. 0xF005 when the file
// cannot be created or renamed over the old one, 0xF006 when writing or syncing it failed, 0x1001
// when the text could not be held; a null path is 0xF001. The text is released in every case.
[[nodiscard]] int32_t file_text_replace(file_text_t* text, const char* path);
// Closes the stream and forgets what was written; no file is touched.
void file_text_discard(file_text_t* text);

// Replaces the file at path with the bytes (statuses as file_text_replace).
[[nodiscard]] int32_t file_replace(const char* path, const std::string& bytes);

// The whole cycle for a writer `write(FILE*)` that returns a status: the file is replaced only
// when the writer returns 0 and everything it wrote could be held; else the writer's status (or
// 0xF006) and the old file stays.
template <typename Write> [[nodiscard]] int32_t file_replace_with(const char* path, Write write) {
    file_text_t text;
    if (const int32_t status = file_text_open(&text))
        return status;
    if (const int32_t status = write(text.stream)) {
        file_text_discard(&text);
        return status;
    }
    return file_text_replace(&text, path);
}
