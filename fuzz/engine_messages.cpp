// Engine message files: the input is the message file beside the engine; every message it
// defines is then formatted with arguments of each kind, as the engine's reports do.

#include "engine/base/message_files.h"

#include "fuzz/fuzz_support.h"

#include <string>
#include <unordered_set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::input_file(data, size, "plexam.msf");
    msf_table_t table{nullptr, MSF_LANG_JAPANESE, {}, {}, {}, {}, 0, {}, nullptr, {}, nullptr};
    msf_table_t* previous = msf_current();
    msf_use(&table);
    std::string error;
    if (msf_load((fuzz::work_folder() + "/plexam.dll").c_str(), nullptr, &error) == 0) {
        for (const msf_class_t* c = table.classes.head; c; c = c->next) {
            // A number is looked up as the first message of the class that has it, so one
            // formatted again (a file that includes itself holds each message up to 256 times)
            // would format that same text again and cost a search of the whole class each time.
            std::unordered_set<int32_t> formatted;
            for (const msf_message_t* m = c->head; m; m = m->next) {
                if (!formatted.insert(m->number).second)
                    continue;
                msf_format(c->name, m->number, 12, 3.5, "text");
                msf_format(c->name, m->number, "text", 12);
                msf_format(c->name, m->number, 2.5, 7LL);
            }
        }
    }
    msf_clear(&table);
    msf_use(previous);
    return 0;
}
