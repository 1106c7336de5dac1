// The rebuilt contours with the VEX forms of the rebuild's loops (vex_forms.h) and without:
// the same loops, element by element and bit for bit, on a table of small scenes (a lone pad,
// tracks meeting at corners with round and square pens, rings, arcs, shapes near a cell's
// size) and on random scenes of tracks, arcs and pads.
#include "engine/layers/apt_init.h"
#include "engine/raster/vex_forms.h"
#include "tests/engine/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// The forms' setting put back as it was, however the test ends.
struct vex_setting_t {
    // One call both turns the forms on and yields the value to restore. The destructor hands that
    // value back on every way out of a test, including the early return of a skip or of a failed
    // ASSERT.
    int32_t was = rast_vex_set(1);
    ~vex_setting_t() { rast_vex_set(was); }
};

enum pen_t { ROUND, SQUARE };

// One element drawn with its pen; the scene owns the element's record.
struct stroke_t {
    // Decides which one of the records below paint() reads; the helpers leave the others zeroed.
    uint32_t kind;
    line_t line;
    arc_t arc;
    circle_t circle;
    pt_t point;
    double width;
    pen_t pen;
};

// The helpers fill stroke_t by position, so a field added or moved there must be matched in each
// of them.
stroke_t pad(pt_t at, double width, pen_t pen = ROUND) {
    return {ELEM_POINT, {}, {}, {}, at, width, pen};
}
stroke_t track(pt_t a, pt_t b, double width, pen_t pen = ROUND) {
    return {ELEM_LINE, {a, b}, {}, {}, {}, width, pen};
}
stroke_t ring(pt_t centre, double radius, double width) {
    return {ELEM_CIRCLE, {}, {}, {1, centre, radius}, {}, width, ROUND};
}
// The arc's derived fields come from arc_make, so the record is filled after the stroke is built.
// A failure is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value.
stroke_t arc_track(pt_t start, pt_t end, pt_t centre, int32_t dir, double width) {
    stroke_t s{ELEM_ARC, {}, {}, {}, {}, width, ROUND};
    EXPECT_EQ(0, arc_make(start, end, centre, dir, &s.arc));
    return s;
}

// Paints the strokes in list order onto one canvas, each with an aperture made for it and freed
// straight after. The elements point into the caller's strokes, which must stay alive during the
// call.
void paint(RasterCanvas* canvas, const std::vector<stroke_t>& strokes) {
    for (const stroke_t& s : strokes) {
        void* data = nullptr;
        switch (s.kind) {
        case ELEM_LINE:
            data = const_cast<line_t*>(&s.line);
            break;
        case ELEM_ARC:
            data = const_cast<arc_t*>(&s.arc);
            break;
        case ELEM_CIRCLE:
            data = const_cast<circle_t*>(&s.circle);
            break;
        default:
            data = const_cast<pt_t*>(&s.point);
            break;
        }
        const elem_t elem{s.kind, data};
        apt_t apt{};
        EXPECT_EQ(0,
                  s.pen == ROUND ? apt_init_round(&apt, s.width) : apt_init_square(&apt, s.width));
        EXPECT_EQ(0, rpaint_elem_apt(&canvas->ctx, &elem, &apt, 0));
        apt_free(&apt);
    }
}

// Flattens one element into numbers. The kind goes first, so elements of different kinds cannot
// pass for each other; a kind without a case leaves only that number.
void add_numbers(const elem_t* e, std::vector<double>* out) {
    out->push_back(static_cast<double>(elem_kind(e->flags)));
    switch (elem_kind(e->flags)) {
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(e->data);
        out->insert(out->end(), {l->start.x, l->start.y, l->end.x, l->end.y});
        break;
    }
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(e->data);
        // The mid point, radius and angles are listed beside the ends, so a difference in a
        // derived field alone is caught too.
        out->insert(out->end(),
                    {a->start.x, a->start.y, a->mid.x, a->mid.y, a->end.x, a->end.y, a->centre.x,
                     a->centre.y, a->radius, double(a->dir), a->start_angle, a->end_angle});
        break;
    }
    case ELEM_CIRCLE: {
        const auto* c = static_cast<const circle_t*>(e->data);
        out->insert(out->end(), {double(c->dir_code), c->centre.x, c->centre.y, c->radius});
        break;
    }
    default:
        break;
    }
}

// Every traced loop's elements as numbers, a loop's count before its elements.
std::vector<double> traced_numbers(const std::vector<stroke_t>& strokes, int32_t vex) {
    // Set before the canvas exists, so painting and tracing both run under the chosen setting. It
    // is left that way on return; the vex_setting_t of the calling test restores it.
    rast_vex_set(vex);
    RasterCanvas canvas(0.001, {-1.5, -1.5, 2.5, 1.5});
    loops_t out{};
    canvas.paint_and_trace([&] { paint(&canvas, strokes); }, &out);
    std::vector<double> numbers;
    for (const loop_t* loop = out.head; loop; loop = loop->next) {
        numbers.push_back(loop->count);
        for (const seg_t* s = loop->head; s; s = s->next) {
            if (elem_kind(s->elem->flags) != ELEM_PATH) {
                add_numbers(s->elem, &numbers);
                continue;
            }
            // A path is compared by its parts. They are walked through a local copy of the element
            // record, as the walk takes a pointer it may write through.
            elem_t whole = *s->elem;
            for (elem_t* part = elem_first_part(&whole); part; part = elem_next_part(&whole))
                add_numbers(part, &numbers);
        }
    }
    EXPECT_EQ(0, loops_clear(&out));
    return numbers;
}

void expect_same_in_both_forms(const std::vector<stroke_t>& strokes, const std::string& name) {
    const std::vector<double> plain = traced_numbers(strokes, 0);
    const std::vector<double> vex = traced_numbers(strokes, 1);
    // The loop below indexes both vectors by the plain size, so a mismatch has to end the function
    // here. That ends this scene only; the calling test goes on to the next.
    ASSERT_EQ(vex.size(), plain.size()) << name;
    // Two empty traces would agree without showing anything.
    EXPECT_GT(plain.size(), 0u) << name;
    // Bytes are compared because == would take 0.0 and -0.0 for equal and a NaN for different from
    // itself.
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(std::memcmp(&vex[i], &plain[i], sizeof(double)), 0)
            << name << " number " << i << ": " << vex[i] << " against " << plain[i];
}

struct scene_t {
    const char* name;
    std::function<std::vector<stroke_t>()> strokes;
};

TEST(ContourRebuild, TheVexFormsRebuildThePlainFormsLoopsBitForBit) {
    // Must precede the query below: it asks for the forms, and rast_vex() then tells whether they
    // are on.
    const vex_setting_t setting;
    if (!rast_vex())
        GTEST_SKIP() << "the processor has no AVX encodings";
    const scene_t scenes[] = {
        {"a lone pad",
         [] {
             return std::vector<stroke_t>{pad({0.1234, -0.0567}, 1.0)};
         }},
        {"a square pad",
         [] {
             return std::vector<stroke_t>{pad({0.3, 0.2}, 0.7, SQUARE)};
         }},
        {"a slanted track",
         [] {
             return std::vector<stroke_t>{track({0, 0}, {2, 0.5}, 0.4)};
         }},
        {"a square pen's slanted track",
         [] {
             return std::vector<stroke_t>{track({-1, -0.7}, {1.8, 0.9}, 0.3, SQUARE)};
         }},
        {"tracks meeting at corners",
         [] {
             return std::vector<stroke_t>{track({-1, -1}, {0, 0.2}, 0.25, SQUARE),
                                          track({0, 0.2}, {1.5, -0.4}, 0.25, SQUARE),
                                          track({1.5, -0.4}, {1.2, 1.1}, 0.1, SQUARE)};
         }},
        {"a ring",
         [] {
             return std::vector<stroke_t>{ring({0.3, 0.2}, 1.0, 0.3)};
         }},
        {"an arc track",
         [] {
             return std::vector<stroke_t>{arc_track({1, 0}, {0, 1}, {0, 0}, 1, 0.2)};
         }},
        {"shapes near a cell's size",
         [] {
             // With cells of 0.001 the pads are 3 and 2.5 cells wide, and the track is 2 cells
             // wide and about 3.3 long.
             return std::vector<stroke_t>{pad({0.0004, 0.0007}, 0.003),
                                          track({0.5, 0.5}, {0.5031, 0.5012}, 0.002, SQUARE),
                                          pad({-0.8, 0.3}, 0.0025, SQUARE)};
         }},
    };
    for (const scene_t& s : scenes)
        expect_same_in_both_forms(s.strokes(), s.name);
}

// Tracks of both pens between random points, some on a micrometre grid, arcs and pads, each
// scene a few crossing and overlapping strokes.
TEST(ContourRebuild, TheVexFormsRebuildThePlainFormsLoopsOnRandomScenes) {
    const vex_setting_t setting;
    if (!rast_vex())
        GTEST_SKIP() << "the processor has no AVX encodings";
    // The seed is fixed, so a failing scene comes back on the next run of the same build.
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> coordinate(-1.2, 2.2);
    std::uniform_real_distribution<double> width(0.02, 0.4);
    // 0 gives a pad, 1 an arc, and 2 and 3 both fall to the default, so about half the strokes are
    // tracks.
    std::uniform_int_distribution<int> kind(0, 3);
    for (int scene = 0; scene < 12; ++scene) {
        const bool on_grid = scene % 2 == 0;
        auto at = [&] {
            const pt_t p{coordinate(random), coordinate(random) * 0.8};
            // Rounds to a thousandth, which is also the canvas's cell: 0.12345 becomes 0.123.
            return on_grid ? pt_t{std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000} : p;
        };
        std::vector<stroke_t> strokes;
        for (int k = 0; k < 6; ++k) {
            const pen_t pen = k % 2 == 0 ? ROUND : SQUARE;
            switch (kind(random)) {
            case 0:
                strokes.push_back(pad(at(), width(random), pen));
                break;
            case 1: {
                const pt_t c = at();
                // The radius runs from 0.04 to 0.8 while the pen's width is drawn apart from it,
                // up to 0.4, so a wide pen can cover the arc's own centre. The arc is a
                // counterclockwise quarter, and its pen is round whatever k says.
                const double r = width(random) * 2;
                strokes.push_back(arc_track({c.x + r, c.y}, {c.x, c.y + r}, c, 1, width(random)));
                break;
            }
            default:
                strokes.push_back(track(at(), at(), width(random), pen));
                break;
            }
        }
        // The strokes are complete before either form runs, so both trace the same scene.
        expect_same_in_both_forms(strokes, "random scene " + std::to_string(scene));
    }
}

} // namespace
