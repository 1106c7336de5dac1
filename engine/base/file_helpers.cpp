/*
 * Rewrites, renames, lists and dates text files on top of the stream calls in files.h. New file
 * content goes through file_replace_with, so the old content stays in place until the new text is
 * complete. Reading a list, asking a time, deleting and converting line ends take an absent file
 * as nothing to do and return ST_OK, while renaming one is ST_BAD_ARG.
 */
#include "engine/base/file_helpers.h"

#include "engine/base/dates.h"
#include "engine/base/file_replace.h"
#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/base/status.h"
#include "engine/base/string_list.h"
#include "engine/base/strings.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

int32_t slist_read_file(slist_t* list, const char* path) {
    slist_init(list);
    std::FILE* file = path ? fio_open(path, "r") : nullptr;
    if (!file)
        return ST_OK;
    char line[1024];
    int32_t status = ST_OK;
    // Ends at the end of the file or at the first failed append, whose status is returned. A line
    // of 1500 characters arrives as two entries, of 1023 and 477 characters.
    while (status == ST_OK && file_read_line(line, sizeof line, file) == ST_OK)
        status = slist_append(list, line);
    std::fclose(file);
    return status;
}

int32_t slist_write_file(const slist_t* list, const char* path) {
    // A null list is written as an empty file. The fprintf results are not looked at here because
    // file_text_replace tests the stream's error flag before it touches the file.
    return file_replace_with(path, [list](std::FILE* file) {
        for (const snode_t* node = list ? list->head : nullptr; node; node = node->next)
            std::fprintf(file, "%s\n", str_nonnull(node->text));
        return ST_OK;
    });
}

int32_t file_time(const char* path, int32_t which, date_t* out) {
    if (!path || !out)
        return err_raise(ST_BAD_ARG);
    (void)date_clear(out); // checked above
    struct stat info {};
    // When stat fails, the date stays as date_clear left it and the result is still ST_OK.
    if (::stat(path, &info) != 0)
        return ST_OK;
    int64_t seconds = 0;
    switch (which) {
    case FILE_TIME_ACCESS:
        seconds = info.st_atime;
        break;
    case FILE_TIME_CREATION: // Linux keeps no creation time here: the status change time
        seconds = info.st_ctime;
        break;
    case FILE_TIME_MODIFICATION:
        seconds = info.st_mtime;
        break;
    // An unknown `which` keeps 0 seconds, the start of 1970 in Unix time.
    default:
        break;
    }
    date_from_time(seconds, out);
    return ST_OK;
}

int32_t file_delete(const char* path) {
    // file_exists answers 0 for a folder, so std::remove, which would delete an empty one, is not
    // reached.
    if (!file_exists(path))
        return ST_OK;
    return std::remove(path) == 0 ? ST_OK : err_raise(ST_WRITE_OPEN);
}

int32_t file_can_write(const char* path) {
    if (!path || !*path)
        return 0;
    // Asked before the open, because mode "a" creates a missing file and the answer would then
    // come too late.
    const bool existed = file_exists(path) != 0;
    std::FILE* file = std::fopen(path, "a");
    if (!file)
        return 0;
    std::fclose(file);
    if (!existed)
        std::remove(path);
    return 1;
}

int32_t file_rename(const char* source, const char* target) {
    if (!source || !target || !file_exists(source) || dir_exists(source))
        return err_raise(ST_BAD_ARG);
    // rename replaces an existing target in one step.
    return std::rename(source, target) == 0 ? ST_OK : err_raise(ST_WRITE_OPEN);
}

void path_with_ext(const char* path, const char* ext, std::string* out) {
    if (!out)
        return;
    std::string folder;
    std::string stem;
    std::string old_ext;
    path_folder(path, &folder);
    path_stem(path, &stem);
    path_ext(path, &old_ext);
    // The first character decides: for a.txt, ".bak" gives a.bak and "_old" gives a_old.txt. A
    // null or empty ext takes the second form and adds nothing to the name.
    const std::string e = str_nonnull(ext);
    *out = !e.empty() && e[0] == '.' ? folder + stem + e : folder + stem + e + old_ext;
}

int32_t file_change_ext(const char* path, const char* ext) {
    std::string target;
    path_with_ext(path, ext, &target);
    return file_rename(path, target.c_str());
}

// The mark goes after the extension: a null mark turns a.txt into a.txt~~, while an empty one
// leaves the path unchanged.
void path_with_mark(const char* path, const char* mark, std::string* out) {
    if (out)
        *out = std::string(str_nonnull(path)) + (mark ? mark : "~~");
}

int32_t file_copy_lines(const char* source, const char* target, int32_t crlf) {
    std::FILE* in = source ? fio_open(source, "r") : nullptr;
    if (!in)
        return ST_OK;
    // The source is read whole before the target is replaced, so both may be one file.
    const int32_t status = file_replace_with(target, [in, crlf](std::FILE* out) {
        char line[1024];
        while (file_read_line(line, sizeof line, in) == ST_OK) {
            const size_t length = std::strlen(line);
            // Without this cut, a DOS line written with crlf would end in two carriage returns.
            if (length > 0 && line[length - 1] == '\r')
                line[length - 1] = '\0'; // the line end is written anew
            // A last line without a line end gets one here.
            std::fprintf(out, "%s%s", line, crlf ? "\r\n" : "\n");
        }
        return ST_OK;
    });
    std::fclose(in);
    return status;
}

namespace {

int32_t convert_lines(const char* path, int32_t crlf) {
    if (!file_exists(path))
        return ST_OK;
    return file_copy_lines(path, path, crlf);
}

} // namespace

int32_t file_to_unix_lines(const char* path) {
    return convert_lines(path, 0);
}
int32_t file_to_dos_lines(const char* path) {
    return convert_lines(path, 1);
}
