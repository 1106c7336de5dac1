/*
 * Loads message files into linked lists of numbered texts (classes) and numbered value lists
 * (enumeration classes), then answers lookups, formatted messages and dumps from them. load_file
 * empties the current table and starts read_file, which passes lines to message_line; directive
 * changes the mode, class, folder and language kept in the table, and these decide where later
 * lines go. Once all files are read, build_value_arrays gives the value lists an indexable form.
 * Lookups return pointers into the current table, so they last only until it is cleared or loaded
 * again. The current table, folder and flags are plain variables shared by every call.
 */
#include "engine/base/message_files.h"

#include "engine/base/dlist.h"
#include "engine/base/fields.h"
#include "engine/base/file_replace.h"
#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/paths.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The table in use until msf_use names another, so current_table is never null and is used
// unchecked.
msf_table_t static_table{nullptr, MSF_LANG_JAPANESE, {}, {}, {}, {}, 0, {}, nullptr, {}, nullptr};
msf_table_t* current_table = &static_table;

// Each text here has a flag beside it, so that its accessor can give null for "never set".
std::string base_folder;
bool base_folder_set = false;
// One slot, not a stack: a second path_push replaces the folder saved by the first.
std::string saved_folder;
bool folder_saved = false;
std::string system_text;
bool system_text_set = false;
bool foreign = false;
// False only while msf_dump loads, so that escaped newlines stay as written and each text goes
// back out on one line.
bool unescape_lines = true;

// Includes nest at most this deep, so a file that includes itself cannot recurse forever, and
// one load opens at most this many files, so a file that includes itself several times cannot
// branch into millions of opens within that depth.
constexpr int max_include_depth = 16;
constexpr int max_files_per_load = 256;
// Set to 0 by load_file and shared by all nested reads, since the limit is on the whole load and
// not on one branch of it.
int files_opened = 0;

struct lang_t {
    const char* name;
    int32_t code;
};
constexpr lang_t languages[] = {{"japanese", 1000}, {"english", 1001}, {"chinese", 1002},
                                {"korean", 1003},   {"germany", 1004}, {"french", 1005},
                                {"spanish", 1006}};

// The comparison ignores case; a name that is not listed gives 0.
int32_t language_code(const char* name) {
    for (const lang_t& language : languages)
        if (str_icmp(name, language.name) == 0)
            return language.code;
    return 0;
}

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

// An empty folder stays empty: a separator added to it would turn a relative name into one at the
// root.
std::string with_separator(std::string folder) {
    if (!folder.empty() && !is_separator(folder.back()))
        folder += '/';
    return folder;
}

// A file named in a directive: Windows separators become '/', an absolute name stays.
std::string directive_path(const msf_table_t* table, const std::string& name) {
    // With the folder "data/", the name "sub\a.msf" becomes "data/sub/a.msf", while "/etc/a.msf"
    // is taken as it is.
    std::string file = name;
    for (char& c : file)
        if (c == '\\')
            c = '/';
    return !file.empty() && file[0] == '/' ? file : std::string(table->folder) + file;
}

// The array is taken by reference so that sizeof gives its 256 bytes and not the size of a
// pointer.
void set_fixed(char (&field)[256], const std::string& text) {
    (void)str_copy(field, sizeof field, text.c_str()); // cut to the field
}

// The first node whose name matches, without regard to case; null when there is none.
template <typename List, typename Node> Node* find_named(List* list, const char* name) {
    for (Node* node = list->head; node; node = node->next)
        if (str_icmp(node->name, name) == 0)
            return node;
    return nullptr;
}

// A class named again, in the same file or another, gets its earlier node back, so its lines may
// be spread over several places. Null after a failed allocation, which callers must check.
template <typename List, typename Node> Node* find_or_add_named(List* list, const char* name) {
    if (Node* found = find_named<List, Node>(list, name))
        return found;
    auto* node = mem_new_zeroed<Node>();
    if (!node) {
        err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    node->name = str_dup(name);
    dlist_append(list, node);
    return node;
}

// A number used twice makes two messages; msf_text walks from the head, so it answers with the
// earlier one.
void add_message(msf_class_t* cls, int32_t number, const char* text) {
    auto* message = mem_new_zeroed<msf_message_t>();
    if (!message) {
        err_raise(ST_NO_MEMORY);
        return;
    }
    message->number = number;
    message->text = str_dup(text);
    dlist_append(cls, message);
}

// Lines with the same id gather in one entry: "3 a" and then "3 b" leave entry 3 with the values a
// (index 0) and b (index 1).
void add_enum_value(msf_eclass_t* eclass, int32_t id, const char* text) {
    msf_entry_t* entry = eclass->head;
    while (entry && entry->id != id)
        entry = entry->next;
    if (!entry) {
        entry = mem_new_zeroed<msf_entry_t>();
        if (!entry) {
            err_raise(ST_NO_MEMORY);
            return;
        }
        entry->id = id;
        dlist_append(eclass, entry);
    }
    (void)slist_append(&entry->values, text); // out of memory is recorded by the allocator
}

// "<digits> [:] text": the number, and where its text starts.
int32_t split_number(const char* line, const char** text) {
    // A line without leading digits has the number 0 and keeps its text. Blanks are skipped before
    // the colon but not after it: "12 :abc" gives 12 and "abc", "12: abc" gives 12 and " abc".
    const char* p = line;
    int64_t number = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        // Once the number reaches INT32_MAX, further digits are passed over without being added,
        // so the 64-bit value cannot overflow: "99999999999" stops growing at 9999999999 and is
        // returned as 2147483647.
        if (digits++ < 255 && number < INT32_MAX)
            number = number * 10 + (*p - '0');
        ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == ':')
        ++p;
    *text = p;
    return static_cast<int32_t>(number > INT32_MAX ? INT32_MAX : number);
}

std::string unquoted(const char* text) {
    if (*text != '"')
        return text;
    // The last quote closes the text, so quotes inside it survive and whatever follows is dropped:
    // "say "hi"" ; note gives say "hi". Without a closing quote the rest of the line is the text.
    const char* last = std::strrchr(text + 1, '"');
    return last ? std::string(text + 1, last) : std::string(text + 1);
}

// Declared ahead because directive and read_file call each other.
void read_file(msf_table_t* table, const std::string& path, int depth);

void directive(msf_table_t* table, const char* text, int depth) {
    // Words after the directive's name. Empty ones have a meaning below: "#lang" alone goes back
    // to the requested language name, "#path" alone empties the folder.
    std::string word1;
    std::string word2;
    (void)fld_word(text, 1, &word1); // a missing word stays empty
    (void)fld_word(text, 2, &word2); // a missing word stays empty
    if (str_iprefix_cmp(text, "include") == 0) {
        // An included file may open classes of its own; restoring these three lets the including
        // file's next lines go where they went before. Changes to the folder or the language are
        // not undone.
        const int32_t mode = table->mode;
        msf_class_t* cls = table->cur_class;
        msf_eclass_t* eclass = table->cur_eclass;
        read_file(table, directive_path(table, word1), depth + 1);
        table->mode = mode;
        table->cur_class = cls;
        table->cur_eclass = eclass;
    } else if (str_iprefix_cmp(text, "load") == 0) {
        // Unlike include, load restores nothing, so a class opened by the loaded file stays
        // current. With a first word such as "-english", the file in the second word is read only
        // if that is the current language name.
        if (word1.empty() || word1[0] != '-')
            read_file(table, directive_path(table, word1), depth + 1);
        else if (str_icmp(table->lang_name, word1.c_str() + 1) == 0)
            read_file(table, directive_path(table, word2), depth + 1);
    } else if (str_iprefix_cmp(text, "lang") == 0) {
        // The table owns lang_name, so the old copy is released before either branch replaces it.
        mem_release(table->lang_name);
        if (!word1.empty()) {
            table->lang_code = language_code(word1.c_str());
            table->lang_name = str_dup(word1.c_str());
        } else {
            table->lang_name = str_dup(table->req_lang);
        }
    } else if (str_iprefix_cmp(text, "class") == 0) {
        // Mode 1 sends lines to cur_class as messages, mode 2 to cur_eclass as values. It stays 0
        // if the class could not be allocated.
        table->mode = 0;
        if (str_iprefix_cmp(word1.c_str(), "-e") != 0) {
            table->cur_class =
                find_or_add_named<msf_class_list_t, msf_class_t>(&table->classes, word1.c_str());
            table->mode = table->cur_class ? 1 : 0;
        } else {
            // For "#class -enum color" the first word is the option, so the name is the second.
            table->cur_eclass =
                find_or_add_named<msf_eclass_list_t, msf_eclass_t>(&table->eclasses, word2.c_str());
            table->mode = table->cur_eclass ? 2 : 0;
        }
    } else if (str_iprefix_cmp(text, "path_push") == 0) {
        // path_push and path_pop must be tested before path, whose name is a prefix of both and
        // would match them.
        saved_folder = table->folder;
        folder_saved = true;
    } else if (str_iprefix_cmp(text, "path_pop") == 0) {
        // A pop without a push before it leaves the folder alone.
        if (folder_saved)
            set_fixed(table->folder, saved_folder);
        folder_saved = false;
        saved_folder.clear();
    } else if (str_iprefix_cmp(text, "path") == 0) {
        set_fixed(table->folder, with_separator(word1));
    }
}

void message_line(msf_table_t* table, char* line, int depth) {
    if (unescape_lines)
        txt_unescape_newlines(line);
    // Only the first character marks a comment or a directive; the same characters later in a line
    // are part of its text.
    if (!line[0] || line[0] == ';' || line[0] == '!')
        return;
    if (line[0] == '#') {
        directive(table, line + 1, depth);
        return;
    }
    if (table->mode == 0)
        (void)slist_append(&table->unplaced, line); // out of memory is recorded by the allocator
    const char* rest = nullptr;
    const int32_t number = split_number(line, &rest);
    const std::string text = unquoted(rest);
    if (table->mode == 1 && table->cur_class) {
        add_message(table->cur_class, number, text.c_str());
    } else if (table->mode != 1 && table->cur_eclass) {
        add_enum_value(table->cur_eclass, number, text.c_str());
    } else {
        const std::string joined = std::to_string(number) + "," + text;
        // out of memory is recorded by the allocator
        (void)slist_append(&table->unplaced, joined.c_str());
    }
}

bool is_source_file(const std::string& path) {
    // A prefix test, so extensions such as .cpp and .hpp count as source files too.
    std::string ext;
    path_ext(path.c_str(), &ext);
    return str_iprefix_cmp(ext.c_str(), ".h") == 0 || str_iprefix_cmp(ext.c_str(), ".c") == 0;
}

void read_file(msf_table_t* table, const std::string& path, int depth) {
    // The top file has depth 0, so depths 0 to 16 are read. A permitted attempt counts even if the
    // open fails. A refused file is listed as missing like an absent one, and the load goes on.
    const bool allowed = depth <= max_include_depth && files_opened < max_files_per_load;
    std::FILE* file = allowed ? fio_open(path.c_str(), "r") : nullptr;
    files_opened += allowed;
    if (!file) {
        // out of memory is recorded by the allocator
        (void)slist_append(&table->missing, path.c_str());
        return;
    }
    const bool source = is_source_file(path);
    // In a source file only the lines between #msf_start and #msf_end are read, and there may be
    // several such stretches; any other file is read whole.
    bool inside = !source;
    // Each level needs its own buffer and open file, since a line may read a whole other file
    // before the next line is taken from this one.
    char line[1024];
    while (file_read_line(line, sizeof line, file) == ST_OK) {
        if (source) {
            if (str_iprefix_cmp(line, "#msf_start") == 0) {
                inside = true;
                continue;
            }
            if (str_iprefix_cmp(line, "#msf_end") == 0) {
                inside = false;
                continue;
            }
        }
        if (inside)
            message_line(table, line, depth);
    }
    std::fclose(file);
}

// Runs after the whole load because a later file may still add values to an entry. The arrays only
// point at the texts held by the value lists, so they must be rebuilt if those lists change.
void build_value_arrays(msf_table_t* table) {
    for (msf_eclass_t* eclass = table->eclasses.head; eclass; eclass = eclass->next) {
        for (msf_entry_t* entry = eclass->head; entry; entry = entry->next) {
            mem_release(entry->value_array);
            entry->n = entry->values.count;
            entry->value_array = static_cast<char**>(
                mem_realloc(nullptr, static_cast<int32_t>(sizeof(char*)) * entry->n));
            int32_t i = 0;
            for (snode_t* node = entry->values.head; node && entry->value_array; node = node->next)
                entry->value_array[i++] = node->text;
            // The count must be 0 whenever the array is null, since msf_enum and write_table_form
            // rely on the count alone.
            if (!entry->value_array)
                entry->n = 0;
        }
    }
}

// msf_clear leaves the language code, requested language, folder and mode alone; they are set here
// so that nothing of an earlier load steers the next.
void reset_table(msf_table_t* table) {
    msf_clear(table);
    table->lang_code = MSF_LANG_JAPANESE;
    table->req_lang[0] = '\0';
    table->folder[0] = '\0';
    table->mode = 0;
}

// Reads a message file into the current table (the load from its opening on).
int32_t load_file(const std::string& msf_path, const char* language, std::string* error) {
    // Tried before the table is reset, so a missing file leaves the earlier messages loaded.
    std::FILE* probe = fio_open(msf_path.c_str(), "r");
    if (!probe) {
        if (error)
            *error = "message file " + msf_path + " is not found.";
        return MSF_NOT_FOUND;
    }
    std::fclose(probe);
    msf_table_t* table = current_table;
    reset_table(table);
    // The folder must be set before reading starts, since names in directives are resolved against
    // it.
    std::string folder;
    path_folder(msf_path.c_str(), &folder);
    set_fixed(table->folder, folder);
    set_fixed(table->req_lang, language);
    // A copy apart from req_lang, because a lang directive releases and replaces lang_name while
    // req_lang has to last for the whole load.
    table->lang_name = str_dup(language);
    files_opened = 0;
    read_file(table, msf_path, 0);
    build_value_arrays(table);
    // From here on cur_class no longer names the class being filled; msf_text uses it to remember
    // the class of its last hit.
    table->cur_class = nullptr;
    table->cur_eclass = nullptr;
    // Success even if included files were not found; those are listed in the table's missing list.
    return 0;
}

char* format_into(char* out, size_t size, const char* format, const char* signature, va_list args) {
    // The format may come from a message file, so it is checked against the signature of the
    // arguments first: a conversion that does not fit them would make vsnprintf read them wrongly.
    // Null stands for both a missing text and a mismatch.
    if (!format || !fmt_matches(format, signature))
        return nullptr;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::vsnprintf(out, size, format, args);
#pragma GCC diagnostic pop
    return out;
}

// Stands in for a message that cannot be given, so callers get a printable text and not null:
// "@menu,12 msf undefined". It lies in scratch room and is not the caller's to release.
const char* undefined_text(const char* name, int32_t number) {
    char* out = txt_scratch();
    std::snprintf(out, TXT_SCRATCH_SIZE, "@%s,%d msf undefined", str_nonnull(name), number);
    return out;
}

} // namespace

msf_table_t* msf_current() {
    return current_table;
}

// Null is ignored, which keeps current_table valid. The table is not copied, so it must outlive
// its use here.
void msf_use(msf_table_t* table) {
    if (table)
        current_table = table;
}

int32_t msf_load(const char* module_path, const char* language, std::string* error) {
    const std::string module = str_nonnull(module_path);
    std::string folder;
    path_folder(module.c_str(), &folder);
    if (!folder.empty()) {
        // Remembered even if the message file then turns out to be missing.
        base_folder = with_separator(folder);
        base_folder_set = true;
    }
    std::string stem;
    path_stem(module.c_str(), &stem);
    // The message file lies beside the module and shares its stem: for a module app.so it is
    // app.msf.
    const std::string msf_path = folder + stem + ".msf";
    const int32_t result = load_file(msf_path, language ? language : "japanese", error);
    // Follows the code set by a lang directive in the files, not the language argument, which sets
    // only the names. After a failed load it reflects the table that was kept.
    foreign = current_table->lang_code != MSF_LANG_JAPANESE;
    return result;
}

// Releases everything the table owns but not the table itself. Each next pointer is read before
// its node is released.
void msf_clear(msf_table_t* table) {
    if (!table)
        return;
    mem_release(table->lang_name);
    table->lang_name = nullptr;
    slist_clear(&table->missing);
    slist_clear(&table->unplaced);
    for (msf_class_t* cls = table->classes.head; cls;) {
        msf_class_t* next_class = cls->next;
        for (msf_message_t* message = cls->head; message;) {
            msf_message_t* next = message->next;
            mem_release(message->text);
            mem_release(message);
            message = next;
        }
        mem_release(cls->name);
        mem_release(cls);
        cls = next_class;
    }
    for (msf_eclass_t* eclass = table->eclasses.head; eclass;) {
        msf_eclass_t* next_class = eclass->next;
        for (msf_entry_t* entry = eclass->head; entry;) {
            msf_entry_t* next = entry->next;
            // The texts belong to this list; value_array only points at them, so it is released as
            // a bare array.
            slist_clear(&entry->values);
            mem_release(entry->value_array);
            mem_release(entry);
            entry = next;
        }
        mem_release(eclass->name);
        mem_release(eclass);
        eclass = next_class;
    }
    // Empty lists let the table be cleared again or filled anew, and null class pointers keep
    // msf_text from reading the name of a released class.
    table->classes = msf_class_list_t{};
    table->eclasses = msf_eclass_list_t{};
    table->cur_class = nullptr;
    table->cur_eclass = nullptr;
}

void msf_clear_current() {
    msf_clear(current_table);
}

const char* msf_text(const char* name, int32_t number) {
    msf_table_t* table = current_table;
    // The class of the last hit is tried first, which spares the walk when one class is asked
    // repeatedly. Names are unique in the list, so the shortcut finds the same class as the
    // search.
    msf_class_t* cls = table->cur_class && str_icmp(table->cur_class->name, name) == 0
                           ? table->cur_class
                           : find_named<msf_class_list_t, msf_class_t>(&table->classes, name);
    if (!cls)
        return nullptr;
    for (const msf_message_t* message = cls->head; message; message = message->next) {
        if (message->number == number) {
            // Remembered only on a hit; a failed lookup leaves the shortcut as it was.
            table->cur_class = cls;
            return message->text;
        }
    }
    return nullptr;
}

const char* msf_text_of(const msf_ref_t* ref) {
    return ref ? msf_text(ref->name, ref->number) : nullptr;
}

const char* msf_format_v(const char* name, int32_t number, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    const char* text =
        format_into(txt_scratch(), TXT_SCRATCH_SIZE, msf_text(name, number), signature, args);
    va_end(args);
    return text ? text : undefined_text(name, number);
}

const char* msf_format_def_v(const char* fallback, const char* name, int32_t number,
                             const char* signature, ...) {
    const char* format = msf_text(name, number);
    // The fallback replaces only a message that is absent. A loaded text that does not fit the
    // signature gives the undefined text instead.
    if (!format)
        format = fallback;
    va_list args;
    va_start(args, signature);
    const char* text = format_into(txt_scratch(), TXT_SCRATCH_SIZE, format, signature, args);
    va_end(args);
    return text ? text : undefined_text(name, number);
}

const char* msf_format_pair_v(const msf_ref_t* ref, const char* signature, ...) {
    // Shared by all calls: the next one overwrites the result, so a caller that needs it longer
    // must copy it. Texts are cut to 1023 characters.
    static char buffer[1024];
    if (!ref) {
        std::snprintf(buffer, sizeof buffer, "message undefined");
        return buffer;
    }
    va_list args;
    va_start(args, signature);
    const char* text =
        format_into(buffer, sizeof buffer, msf_text(ref->name, ref->number), signature, args);
    va_end(args);
    if (!text)
        std::snprintf(buffer, sizeof buffer, "message [%s,%d] undefined", str_nonnull(ref->name),
                      ref->number);
    return buffer;
}

void msf_enum(const char* name, int32_t id, msf_values_t* out) {
    if (!out)
        return;
    *out = msf_values_t{nullptr, 0};
    msf_eclass_t* eclass =
        find_named<msf_eclass_list_t, msf_eclass_t>(&current_table->eclasses, name);
    // An unknown class or id leaves the empty result set above. A found array still belongs to the
    // table.
    for (msf_entry_t* entry = eclass ? eclass->head : nullptr; entry; entry = entry->next) {
        if (entry->id == id) {
            *out = msf_values_t{entry->value_array, entry->n};
            return;
        }
    }
}

const char* msf_enum_value(const msf_values_t* values, int32_t index) {
    if (!values)
        return "(null)";
    // An index outside the list gives a text too, never null: index 4 of a list of three gives
    // "menu[4] none msf files." and a newline.
    if (index >= 0 && index < values->count && values->values)
        return str_nonnull(values->values[index]);
    char* out = txt_scratch();
    std::snprintf(out, TXT_SCRATCH_SIZE, "menu[%d] none msf files.\n", index);
    return out;
}

namespace {

// The loaded table in the message file's own form.
void write_source_form(std::FILE* out, const char* language) {
    if (language && *language)
        std::fprintf(out, "#lang %s\n", language);
    // Names are written through fld_quote because the reader takes a class name as one word of the
    // line.
    for (const msf_class_t* cls = current_table->classes.head; cls; cls = cls->next) {
        std::fprintf(out, "#class %s\n", fld_quote(cls->name));
        for (const msf_message_t* m = cls->head; m; m = m->next)
            if (m->text)
                std::fprintf(out, "%d %s\n", m->number, m->text);
    }
    // Each value gets a line that repeats its id, the form add_enum_value gathers again: entry 3
    // with a and b is written as "3 a" and "3 b".
    for (const msf_eclass_t* eclass = current_table->eclasses.head; eclass; eclass = eclass->next) {
        std::fprintf(out, "#class -enum %s\n", fld_quote(eclass->name));
        for (const msf_entry_t* entry = eclass->head; entry; entry = entry->next)
            for (const snode_t* value = entry->values.head; value; value = value->next)
                std::fprintf(out, "%d %s\n", entry->id, str_nonnull(value->text));
    }
}

// The loaded table as a readable listing of classes and enumerations.
void write_table_form(std::FILE* out) {
    std::fprintf(out, "[[[ class mesg ]]]\n");
    for (const msf_class_t* cls = current_table->classes.head; cls; cls = cls->next) {
        std::fprintf(out, "----\nclass [%s]\n", str_nonnull(cls->name));
        for (const msf_message_t* m = cls->head; m; m = m->next)
            std::fprintf(out, "%d [%s]\n", m->number, str_nonnull(m->text));
    }
    std::fprintf(out, "-------------------------------\n[[[ class enum ]]]\n");
    for (const msf_eclass_t* eclass = current_table->eclasses.head; eclass; eclass = eclass->next) {
        std::fprintf(out, "----\nclass [%s]\n", str_nonnull(eclass->name));
        for (const msf_entry_t* entry = eclass->head; entry; entry = entry->next) {
            std::fprintf(out, "ID : %d\n", entry->id);
            // Safe to index without a null check, since build_value_arrays sets n to 0 where there
            // is no array.
            for (int32_t i = 0; i < entry->n; ++i)
                std::fprintf(out, "\t%s\n", str_nonnull(entry->value_array[i]));
        }
    }
}

} // namespace

int32_t msf_dump(const char* path, const char* language, const char* output_path) {
    // Switched back before the result is looked at, so a failed load cannot leave later loads
    // without unescaping. The load replaces the current table's content, which stays after the
    // dump.
    unescape_lines = false;
    const int32_t result = load_file(str_nonnull(path), language ? language : "", nullptr);
    unescape_lines = true;
    if (result != 0)
        return result;
    // Without an output path the call only loads the file.
    if (!output_path)
        return 0;
    return file_replace_with(output_path, [language](std::FILE* out) {
        write_source_form(out, language);
        return ST_OK;
    });
}

// Writes whatever is loaded now, without reading a message file.
int32_t msf_dump_table(const char* output_path) {
    if (!output_path)
        return 0;
    return file_replace_with(output_path, [](std::FILE* out) {
        write_table_form(out);
        return ST_OK;
    });
}

void msf_load_system_text() {
    const char* text = msf_text("$system", 10);
    if (!text)
        return;
    // A copy of at most 1023 bytes, so the text outlives a clear or reload of the table. If the
    // message is absent, the text copied earlier stays.
    system_text.assign(text, std::min<size_t>(std::strlen(text), 1023));
    system_text_set = true;
}

const char* msf_system_text() {
    return system_text_set ? system_text.c_str() : nullptr;
}

void msf_clear_system_text() {
    system_text.clear();
    system_text_set = false;
}

// Null until msf_load has been given a module path with a folder in it.
const char* msf_base_folder() {
    return base_folder_set ? base_folder.c_str() : nullptr;
}
int32_t msf_foreign() {
    return foreign ? 1 : 0;
}
// Holds until the next msf_load, which works the flag out anew; msf_dump does not touch it.
void msf_clear_foreign() {
    foreign = false;
}
