/*
 * Looks up the element kind's part writer in the kernel's table and lets it append to the caller's
 * array. Writers cast the untyped record unchecked, so `flags` and `data` must agree.
 */
#include "engine/kernel/apt_outlines.h"

#include "engine/kernel/apt_arc_sweep.h"
#include "engine/kernel/apt_flash_parts.h"
#include "engine/kernel/apt_line_sweep.h"
#include "engine/kernel/kern_kind_ops.h"

namespace {

// An arc of no radius is drawn as the line of its ends.
constexpr double kRadiusEps = 1e-6;

} // namespace

namespace kind_apt_parts {

void point(const void* data, const apt_t* apt, apt_parts_t* parts) {
    const pt_t& p = *static_cast<const pt_t*>(data);
    apt_flash_parts(p.x, p.y, apt, parts);
}

void line(const void* data, const apt_t* apt, apt_parts_t* parts) {
    const line_t& line = *static_cast<const line_t*>(data);
    apt_line_sweep_parts(line.start, line.end, apt, parts);
}

void arc(const void* data, const apt_t* apt, apt_parts_t* parts) {
    const arc_t& arc = *static_cast<const arc_t*>(data);
    // Written so that a failed record's radius of -1, or one that is not a number, also takes the
    // chord.
    if (arc.radius >= kRadiusEps)
        apt_arc_sweep_parts(&arc, apt, parts);
    else
        apt_line_sweep_parts(arc.start, arc.end, apt, parts);
}

void circle(const void* data, const apt_t* apt, apt_parts_t* parts) {
    apt_circle_sweep_parts(static_cast<const circle_t*>(data), apt, parts);
}

void rect(const void* data, const apt_t* apt, apt_parts_t* parts) {
    apt_rect_sweep_parts(static_cast<const rect_t*>(data), apt, parts);
}

} // namespace kind_apt_parts

int32_t apt_outline(uint32_t flags, const void* data, const apt_t* apt, int32_t capacity,
                    int32_t* count, elem_t* out) {
    // Running out of room is not reported: a six-sided hull with capacity 4 gives count 4 and
    // status 0.
    return apt_parts_into(out, capacity, count, [&](apt_parts_t* parts) {
        const kern_kind_ops_t* row = kern_kind_ops(flags);
        // The point, line and arc writers dereference `data` untested, so null must stop here; the
        // result is then count 0 and status 0.
        if (data && apt && row && row->apt_parts)
            row->apt_parts(data, apt, parts);
    });
}
