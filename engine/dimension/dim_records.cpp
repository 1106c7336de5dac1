#include "engine/dimension/dim_records.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/elem_box.h"
#include "engine/element/kern_err.h"
#include "engine/element/point_match.h"
#include "engine/items/gitem_edit.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double kSameTol = 1e-6;

bool near(double a, double b) {
    return std::fabs(a - b) < kSameTol;
}

// Replaces an owned text with a copy of another (an empty text becomes none).
int32_t dup_text(const char* src, char** dst) {
    *dst = str_dup(src);
    return src != nullptr && src[0] != '\0' && *dst == nullptr ? kern_err_raise(ST_NO_MEMORY)
                                                               : ST_OK;
}

void free_text(char** text) {
    mem_release(*text);
    *text = nullptr;
}

int32_t first_failure(std::initializer_list<int32_t> statuses) {
    for (int32_t st : statuses)
        if (st != ST_OK)
            return st;
    return ST_OK;
}

} // namespace

int32_t dim_style_init(dim_style_t* style) {
    if (style == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *style = dim_style_t{};
    style->flags = DIM_STYLE_DEFAULT_FLAGS;
    style->arrow_len = 1.27;
    style->text_gap = 1.27;
    style->ext_gap = 2.54;
    style->ext_over = 1.27;
    style->outside_ext = 3.81;
    style->arrow_angle = 30.0;
    style->unit = DIM_UNIT_MM;
    style->decimals = 4;
    return etext_init(&style->text_elem);
}

int32_t dim_style_free(dim_style_t* style) {
    if (style == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    free_text(&style->text);
    etext_clear(&style->text_elem);
    return ST_OK;
}

int32_t dim_style_copy(dim_style_t src, dim_style_t* dst) {
    if (dst == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *dst = src;
    dst->text = nullptr;
    (void)etext_init(&dst->text_elem); // cannot fail: the record is set
    return first_failure(
        {dup_text(src.text, &dst->text), etext_copy(src.text_elem, &dst->text_elem)});
}

int32_t dim_style_equal(const dim_style_t* a, const dim_style_t* b) {
    if (a == nullptr || b == nullptr) {
        kern_err_raise(ST_BAD_ARG);
        return 0;
    }
    return a->flags == b->flags && near(a->arrow_len, b->arrow_len) &&
           near(a->text_gap, b->text_gap) && near(a->ext_gap, b->ext_gap) &&
           near(a->outside_ext, b->outside_ext) && near(a->ext_over, b->ext_over) &&
           near(a->arrow_angle, b->arrow_angle) && a->unit == b->unit &&
           a->decimals == b->decimals && a->keep_zeros == b->keep_zeros &&
           a->filled_arrows == b->filled_arrows && str_cmp(a->text, b->text) == 0 &&
           etext_equal(&a->text_elem, &b->text_elem) == 1;
}

int32_t dim_tol_style_init(dim_tol_style_t* tol) {
    if (tol == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *tol = dim_tol_style_t{};
    tol->flags = TOLF_PAIR_SCALED | TOLF_SYM_SCALED | TOLF_UPPER_PLUS;
    tol->mode = TOL_DEVIATION;
    tol->pair_percent = 50.0;
    tol->sym_percent = 100.0;
    (void)etext_init(&tol->pair_elem); // cannot fail: the record is set
    return etext_init(&tol->sym_elem);
}

int32_t dim_tol_style_free(dim_tol_style_t* tol) {
    if (tol == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    etext_clear(&tol->pair_elem);
    etext_clear(&tol->sym_elem);
    free_text(&tol->upper);
    free_text(&tol->lower);
    free_text(&tol->sym_text);
    return ST_OK;
}

int32_t dim_tol_style_copy(dim_tol_style_t src, dim_tol_style_t* dst) {
    if (dst == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *dst = src;
    dst->upper = dst->lower = dst->sym_text = nullptr;
    (void)etext_init(&dst->pair_elem); // cannot fail: the record is set
    (void)etext_init(&dst->sym_elem);  // cannot fail: the record is set
    return first_failure({etext_copy(src.pair_elem, &dst->pair_elem),
                          etext_copy(src.sym_elem, &dst->sym_elem),
                          dup_text(src.upper, &dst->upper), dup_text(src.lower, &dst->lower),
                          dup_text(src.sym_text, &dst->sym_text)});
}

int32_t dim_tol_style_equal(const dim_tol_style_t* a, const dim_tol_style_t* b) {
    if (a == nullptr || b == nullptr) {
        kern_err_raise(ST_BAD_ARG);
        return 0;
    }
    return a->flags == b->flags && a->mode == b->mode && near(a->pair_percent, b->pair_percent) &&
           near(a->sym_percent, b->sym_percent) && near(a->gap, b->gap) &&
           near(a->line_gap, b->line_gap) && str_cmp(a->upper, b->upper) == 0 &&
           str_cmp(a->lower, b->lower) == 0 && str_cmp(a->sym_text, b->sym_text) == 0 &&
           etext_equal(&a->pair_elem, &b->pair_elem) == 1 &&
           etext_equal(&a->sym_elem, &b->sym_elem) == 1;
}

int32_t dim_work_init(dim_work_t* work) {
    if (work == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *work = dim_work_t{};
    (void)dim_style_init(&work->style); // a member, never null
    return dim_tol_style_init(&work->tol);
}

int32_t dim_work_free(dim_work_t* work) {
    if (work == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    (void)dim_style_free(&work->style); // a member, never null
    return dim_tol_style_free(&work->tol);
}

int32_t dim_work_copy(dim_work_t src, dim_work_t* dst) {
    if (dst == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    (void)dim_work_init(dst); // dst is checked above
    dst->type = src.type;
    dst->p0 = src.p0;
    dst->p1 = src.p1;
    dst->p2 = src.p2;
    return first_failure(
        {dim_style_copy(src.style, &dst->style), dim_tol_style_copy(src.tol, &dst->tol)});
}

int32_t dim_work_equal(const dim_work_t* a, const dim_work_t* b) {
    if (a == nullptr || b == nullptr) {
        kern_err_raise(ST_BAD_ARG);
        return 0;
    }
    return a->type == b->type && pt_match(a->p0, b->p0, kSameTol) &&
           pt_match(a->p1, b->p1, kSameTol) && pt_match(a->p2, b->p2, kSameTol) &&
           dim_style_equal(&a->style, &b->style) == 1 && dim_tol_style_equal(&a->tol, &b->tol) == 1;
}

void dim_prims_init(glist_t* prims) {
    if (prims != nullptr)
        *prims = glist_t{};
}

void dim_prims_clear(glist_t* prims) {
    if (prims != nullptr)
        dlist_release(prims, [](gnode_t* node) { gnode_free(node); });
}

int32_t dim_prims_box(const dim_t* dim, box_t* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = box_t{};
    if (dim == nullptr)
        return ST_OK;
    box_acc_t acc;
    box_acc_start(&acc);
    for (gnode_t* node = dim->prims.head; node != nullptr; node = node->next) {
        box_t b{};
        gitem_box(&node->item, &b);
        box_acc_add(&acc, b.xmin, b.ymin);
        box_acc_add(&acc, b.xmax, b.ymax);
    }
    box_acc_end(&acc, out);
    return ST_OK;
}
