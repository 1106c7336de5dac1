/*
 * Classifies a file by running the reader over it with hooks that only note what they see, and
 * picks apertures, format and units out of parameter text. The probe's hooks share one record,
 * reached through the context's user_data, and the kind is judged from it once reading has ended.
 * Format and units alone come by the lighter pre-scan, which builds no reader context. The
 * aperture functions work on a list the caller keeps, whose unit setting carries over from one
 * call to the next.
 */
#include "engine/gerber/rs_probe.h"

#include "engine/base/code_pages.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_input.h"
#include "engine/gerber/rs_numbers.h"
#include "engine/gerber/rs_prescan.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kProbeBlocks = 2000;

// Lives on the stack of rs_probe_file, which is enough because the hooks run only while that
// function is reading.
struct probe_scan_t {
    rs_probe_t* result;
    bool params = false;
    bool plotted = false;
    bool dcode = false;
    int32_t blocks = 0;
};

int32_t probe_param(rs_ctx_t* ctx, const char*) {
    static_cast<probe_scan_t*>(ctx->user_data)->params = true;
    return 0;
}

int32_t probe_data(rs_ctx_t* ctx, const char* text) {
    auto* scan = static_cast<probe_scan_t*>(ctx->user_data);
    // Comments leave before the searches below, since their free text may well contain a D or G90;
    // they do not count as blocks either.
    if (std::strncmp(text, "G04", 3) == 0 || std::strncmp(text, "G4", 2) == 0)
        return 0;
    if (std::strstr(text, "G90"))
        scan->result->incremental = 0;
    if (std::strstr(text, "G91"))
        scan->result->incremental = 1;
    if (std::strchr(text, 'D'))
        scan->dcode = true;
    // Blocks 1 to 2000 return 0 and the 2001st stops the reader.
    return ++scan->blocks > kProbeBlocks ? RS_STOPPED : 0;
}

// Reached through rs_sink_element, which calls the element hook only when no plot callback is set.
void probe_element(rs_sink_rec_t* rec) {
    static_cast<probe_scan_t*>(rec->user_data)->plotted = true;
}

// A block may hold several parameters: "FSLAX24Y24*MOIN*" is cut at each '*', giving 2 integer and
// 4 decimal digits, then inches. A setting met again replaces the earlier one.
void scan_fs_mo_block(void* user, const char* text) {
    auto* f = static_cast<gbr_format_t*>(user);
    for (const char* p = text; p && *p;) {
        const char* end = std::strchr(p, '*');
        const std::string param(p, end ? static_cast<size_t>(end - p) : std::strlen(p));
        if (param == "MOMM")
            f->inch = GBR_UNIT_MM;
        else if (param == "MOIN")
            f->inch = GBR_UNIT_INCH;
        else if (param.compare(0, 2, "FS") == 0)
            rs_read_fs(param.c_str() + 2, f, 0);
        p = end ? end + 1 : nullptr;
    }
}

// Null means no memory. A new node goes to the head with its type still zero, so the caller has to
// fill it.
rs_apt_node_t* find_or_add(rs_apt_list_t* list, int32_t dcode) {
    for (rs_apt_node_t* n = list->head; n; n = n->next)
        if (n->dcode == dcode)
            return n;
    auto* node = mem_new_zeroed<rs_apt_node_t>();
    if (!node)
        return nullptr;
    node->dcode = dcode;
    node->next = list->head;
    list->head = node;
    ++list->count;
    return node;
}

// Takes circles and rectangles; another shape leaves the list as it was, including an earlier
// entry with the same code.
void read_ad(rs_apt_list_t* list, const char* field) {
    const char* p = field + 3;
    if (std::strncmp(field, "ADD", 3) != 0 || !std::isdigit(static_cast<unsigned char>(*p)))
        return;
    const int32_t dcode = std::atoi(p);
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    // Sizes are stored in millimetres by the unit in force now, so a later unit change does not
    // rescale them. In inches, "ADD10R,0.06X0.06" gives 1.524 for both sides and so a square.
    const double unit = list->inch ? 25.4 : 1.0;
    double a = 0;
    double b = 0;
    int32_t type = RS_APT_NONE;
    if (std::strncmp(p, "C,", 2) == 0) {
        a = std::strtod(p + 2, nullptr) * unit;
        type = RS_APT_CIRCLE;
    } else if (std::strncmp(p, "R,", 2) == 0) {
        char* after = nullptr;
        a = std::strtod(p + 2, &after) * unit;
        // A rectangle without a second side takes the first for both.
        b = after && *after == 'X' ? std::strtod(after + 1, nullptr) * unit : a;
        type = std::fabs(a - b) < 1e-6 ? RS_APT_SQUARE : RS_APT_RECT;
    }
    if (type == RS_APT_NONE)
        return;
    if (rs_apt_node_t* node = find_or_add(list, dcode)) {
        node->type = type;
        node->size[0] = a;
        node->size[1] = b;
    }
}

} // namespace

void rs_apt_list_free(rs_apt_list_t* list) {
    if (!list)
        return;
    // The link is read before its node is released.
    for (rs_apt_node_t* n = list->head; n;) {
        rs_apt_node_t* next = n->next;
        mem_release(n);
        n = next;
    }
    *list = rs_apt_list_t{};
}

// The node found still belongs to the list and is gone after rs_apt_list_free.
const rs_apt_node_t* rs_apt_find(const rs_apt_list_t* list, int32_t dcode) {
    for (const rs_apt_node_t* n = list ? list->head : nullptr; n; n = n->next)
        if (n->dcode == dcode)
            return n;
    return nullptr;
}

int32_t rs_apt_read_params(rs_ctx_t*, rs_apt_list_t* list, const char* text) {
    if (!list || !text)
        return err_raise(ST_BAD_ARG);
    for (const char* p = text; p && *p;) {
        const char* end = std::strchr(p, '*');
        const std::string field(p, end ? static_cast<size_t>(end - p) : std::strlen(p));
        if (field == "MOMM")
            list->inch = 0;
        else if (field == "MOIN")
            list->inch = 1;
        else
            read_ad(list, field.c_str());
        p = end ? end + 1 : nullptr;
    }
    return 0;
}

int32_t rs_probe_file(const char* path, rs_probe_t* result) {
    if (!result)
        return err_raise(ST_BAD_ARG);
    *result = rs_probe_t{RS_KIND_NONE, -1, 1, "*"};
    // Tested after the reset, so a caller that ignores the status still finds a defined result.
    if (!path)
        return err_raise(ST_BAD_ARG);
    rs_ctx_t* ctx = nullptr;
    if (const int32_t status = rs_open_read_ex(path, 0, &ctx))
        return status;
    if (!ctx)
        return 0;
    const int32_t code = cp_detect(path);
    // The result keeps the detected code even when it is not positive; the reader then gets 1
    // instead.
    result->code = code;
    ctx->format.code = code > 0 ? code : 1;
    (void)gbr_format_set_eob(&ctx->format, ""); // the context's own record is never null
    ctx->g70_as_mo = 0;
    probe_scan_t scan{result};
    ctx->user_data = &scan;
    ctx->param_hook = probe_param;
    ctx->data_hook = probe_data;
    ctx->element_hook = probe_element;
    // The probe's own stop ends it early on purpose; what was seen is in scan.
    (void)rs_read(ctx);
    // Copying one byte less than the array holds keeps the final zero set by the reset.
    if (ctx->format.eob && ctx->format.eob[0])
        std::strncpy(result->eob, ctx->format.eob, sizeof result->eob - 1);
    (void)rs_close(ctx); // a reading context: nothing written that could fail
    // One parameter block settles the kind, even if nothing was plotted. Without one, both an
    // element and a block with a D are needed.
    if (scan.params)
        result->kind = RS_KIND_274X;
    else if (scan.plotted && scan.dcode)
        result->kind = RS_KIND_274D;
    return 0;
}

int32_t rs_probe_kind(const char* path) {
    rs_probe_t result;
    // A file that cannot be read keeps the reset result (not Gerber).
    (void)rs_probe_file(path, &result);
    return result.kind - 1;
}

int32_t rs_scan_fs_mo(const char* path, gbr_format_t* format) {
    if (!format)
        return err_raise(ST_BAD_ARG);
    (void)gbr_format_init(format); // not null: checked above
    rs_prescan_t* scanner = nullptr;
    // Whatever the reason for a failed open, the caller gets ST_READ_OPEN and a format holding the
    // defaults.
    if (rs_prescan_open(path, &scanner) || !scanner)
        return ST_READ_OPEN;
    // Set before the run, which refuses a scanner without a callback.
    scanner->callback = scan_fs_mo_block;
    scanner->user_data = format;
    // Not null: opened above. A failed read keeps the defaults for what was not seen.
    (void)rs_prescan_run(scanner);
    (void)rs_prescan_free(scanner);
    return 0;
}
