#include "engine/layers/owned_text.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

int32_t owned_text_set(char** slot, const char* text) {
    if (!slot)
        return err_raise(ST_BAD_ARG);
    char* copy = str_dup(text);
    if (text && *text && !copy)
        return err_raise(ST_NO_MEMORY);
    mem_release(*slot);
    *slot = copy;
    return 0;
}
