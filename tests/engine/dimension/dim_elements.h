/*
 * Turns a generated element list into plain values and compares them. prims_of() copies what it
 * needs out of the records, so its result stays valid after the list is cleared. kinds_of()
 * condenses that result to one letter per element, which a test asserts before it reads elements
 * by index. The expect functions then compare coordinates to within 1e-9.
 */
#pragma once

// Generated dimension elements in a form tests can compare: the kind, the points that define
// it and, for texts, the text.

#include "engine/element/elem_records.h"
#include "engine/element/etext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dimtest {

struct prim_t {
    uint32_t kind;
    std::vector<pt_t> pts; // line ends; arc start, end, centre; array points; text position
    std::string text;
    double angle = 0; // a text's angle; an arc's radius
};

inline std::vector<prim_t> prims_of(const elist_t& list) {
    std::vector<prim_t> out;
    for (const enode_t* n = list.head; n; n = n->next) {
        prim_t p{elem_kind(n->elem.flags), {}, {}, 0};
        switch (p.kind) {
        case ELEM_LINE: {
            const auto* l = static_cast<const line_t*>(n->elem.data);
            p.pts = {l->start, l->end};
            break;
        }
        case ELEM_ARC: {
            const auto* a = static_cast<const arc_t*>(n->elem.data);
            p.pts = {a->start, a->end, a->centre};
            p.angle = a->radius;
            break;
        }
        case ELEM_PARRAY: {
            const auto* a = static_cast<const parray_t*>(n->elem.data);
            p.pts.assign(a->pts, a->pts + a->count);
            break;
        }
        case ELEM_TEXT: {
            const auto* t = static_cast<const etext_t*>(n->elem.data);
            p.pts = {t->pos};
            // A null pointer must not reach std::string, so an absent text reads the same as an
            // empty one.
            p.text = t->text ? t->text : "";
            p.angle = t->angle;
            break;
        }
        // Other kinds are kept without points, so indexes still match the list; kinds_of() shows
        // them as '?'.
        default:
            break;
        }
        out.push_back(p);
    }
    return out;
}

inline std::string kinds_of(const std::vector<prim_t>& prims) {
    std::string s;
    for (const prim_t& p : prims)
        s += p.kind == ELEM_LINE     ? 'L'
             : p.kind == ELEM_ARC    ? 'A'
             : p.kind == ELEM_PARRAY ? 'P'
             : p.kind == ELEM_TEXT   ? 'T'
                                     : '?';
    return s;
}

inline void expect_pt(pt_t got, pt_t want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

inline void expect_line(const prim_t& p, pt_t a, pt_t b, const char* what = "") {
    // Keeps pts[1] from being read on an element with fewer points. The assertion leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(p.kind, ELEM_LINE) << what;
    expect_pt(p.pts[0], a, what);
    expect_pt(p.pts[1], b, what);
}

inline void expect_same(const std::vector<prim_t>& a, const std::vector<prim_t>& b) {
    // Equal kinds imply equal counts, which makes indexing b by a's size valid.
    ASSERT_EQ(kinds_of(a), kinds_of(b));
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].pts.size(), b[i].pts.size()) << i;
        for (size_t k = 0; k < a[i].pts.size(); ++k)
            expect_pt(a[i].pts[k], b[i].pts[k], ("element " + std::to_string(i)).c_str());
        EXPECT_EQ(a[i].text, b[i].text) << i;
    }
}

} // namespace dimtest
