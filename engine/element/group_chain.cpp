#include "engine/element/group_chain.h"

#include "engine/base/status.h"
#include "engine/element/elem_new.h"
#include "engine/element/group_ends.h"
#include "engine/element/ielem_new.h"
#include "engine/element/kern_err.h"
#include "engine/element/point_match.h"

#include <cmath>

int32_t group_join(group_t* group, double x, double y) {
    if (!group)
        return kern_err_raise(ST_BAD_ARG);
    if (!group->members.head)
        return ST_OK;
    pt_t end{};
    int32_t st = group_last_end(group, &end);
    if (st != ST_OK || pt_match(end, {x, y}))
        return st;
    return elist_add_line(&group->members, end.x, end.y, x, y, nullptr);
}

int32_t group_add_line(group_t* group, double x1, double y1, double x2, double y2) {
    int32_t st = group_join(group, x1, y1);
    return st == ST_OK ? elist_add_line(&group->members, x1, y1, x2, y2, nullptr) : st;
}

int32_t group_add_arc3(group_t* group, pt_t p1, pt_t p2, pt_t p3) {
    int32_t st = group_join(group, p1.x, p1.y);
    return st == ST_OK ? elist_add_arc_3pts(&group->members, p1, p2, p3, nullptr) : st;
}

int32_t group_close(group_t* group) {
    if (group && !group->members.head)
        return ST_OK;
    pt_t start{};
    int32_t st = group_first_start(group, &start);
    return st == ST_OK ? group_join(group, start.x, start.y) : st;
}

int32_t igroup_join(group_t* group, int32_t x, int32_t y) {
    if (!group)
        return kern_err_raise(ST_BAD_ARG);
    if (!group->members.head)
        return ST_OK;
    ipt_t end{};
    int32_t st = igroup_last_end(group, &end);
    if (st != ST_OK || (end.x == x && end.y == y))
        return st;
    return elist_add_iline(&group->members, end.x, end.y, x, y, nullptr);
}

int32_t igroup_add_line(group_t* group, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int32_t st = igroup_join(group, x1, y1);
    return st == ST_OK ? elist_add_iline(&group->members, x1, y1, x2, y2, nullptr) : st;
}

int32_t igroup_add_arc3(group_t* group, ipt_t p1, ipt_t p2, ipt_t p3) {
    int32_t st = igroup_join(group, p1.x, p1.y);
    return st == ST_OK
               ? elist_add_iarc_3pts(&group->members, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, nullptr)
               : st;
}

int32_t igroup_close(group_t* group) {
    if (group && !group->members.head)
        return ST_OK;
    ipt_t start{};
    int32_t st = igroup_first_start(group, &start);
    return st == ST_OK ? igroup_join(group, start.x, start.y) : st;
}
