#pragma once

// The engine's drawing element: a flags word whose low 19 bits name the kind and a pointer to
// the kind's record. Every module of the engine passes geometry around in this form; this
// header fixes the kind numbers and the records of the real (double) form.
//
// Coordinates and lengths are doubles in the drawing unit, angles radians counter-clockwise.

#include <cstdint>

struct epath_t;  // kind 16, the geometry kernel's path record
struct ipath_t;  // kind 18, the compact integer path
struct ivpath_t; // kind 16 in integer form
struct loops_t;  // glyph outlines of a text

// Kind numbers (flags & ELEM_KIND_MASK). Kind 0 is the empty element; 4 is not used.
enum : uint32_t {
    ELEM_POINT = 1,
    ELEM_LINE = 2,
    ELEM_ARC = 3,
    ELEM_CIRCLE = 5,
    ELEM_RECT = 6,
    ELEM_RECT2 = 7, // a second rectangle kind with the same record
    ELEM_PARRAY = 8,
    ELEM_PCHAIN = 9,
    ELEM_GROUP = 10,
    ELEM_PLIST = 11,
    ELEM_PCHAIN2 = 12,
    ELEM_MARK = 13, // simple one-line text
    ELEM_BOX = 14,
    ELEM_TEXT = 15,
    ELEM_PATH = 16,
    ELEM_ELLARC = 17,
    ELEM_IPATH = 18,
};

// Bits 0-18 name the kind. Bit 19 marks a record of the integer form (ielem_records.h): the
// integer constructors and views set it, the real-form ones never do, so that a holder of
// either form can tell which record it holds; the kind is the same in both forms. Kind numbers
// and file records never carry the mark.
constexpr uint32_t ELEM_KIND_MASK = 0x7FFFF;
constexpr uint32_t ELEM_INT_FORM = 0x80000;
// Bits 20-31 belong to the holder of an element; every copy carries them along.
constexpr uint32_t ELEM_MARK_MASK = 0xFFF00000;

inline uint32_t elem_kind(uint32_t flags) {
    return flags & ELEM_KIND_MASK;
}

inline bool elem_is_int(uint32_t flags) {
    return (flags & ELEM_INT_FORM) != 0;
}

// The kind word of an integer-form record of `kind`.
constexpr uint32_t elem_int_kind(uint32_t kind) {
    return kind | ELEM_INT_FORM;
}

struct elem_t {
    uint32_t flags;
    void* data;
};

struct pt_t {
    double x;
    double y;
};

struct line_t {
    pt_t start;
    pt_t end;
};

// An arc whose radius is negative (-1) was never completed: it stands for the straight line
// from start to end. `mid` lies on the arc between start and end.
struct arc_t {
    pt_t start;
    pt_t mid;
    pt_t end;
    pt_t centre;
    double radius;
    int32_t dir; // +1 counter-clockwise, -1 clockwise
    double start_angle;
    double end_angle;
};

// Direction code 2 is clockwise; 1 and 3 are counter-clockwise. Circles, rectangles, point
// arrays and groups keep their leading code word in 1..3.
struct circle_t {
    int32_t dir_code;
    pt_t centre;
    double radius;
};

// Kinds 6 and 7: a rectangle about its centre, turned by `angle`.
struct rect_t {
    int32_t code;
    pt_t centre;
    double width;  // along the rectangle's own x axis
    double height; // along its own y axis
    double angle;
};

struct parray_t {
    int32_t code;
    int32_t count;
    pt_t* pts; // own block of `count` points
};

// Kind 11: a point list without code word.
struct plist_t {
    int32_t count;
    pt_t* pts;
};

// Kinds 9 and 12: chains of point nodes, read only by the transform.
struct pchain_node_t {
    pt_t p;
    pchain_node_t* next;
};

struct pchain_t { // kind 9
    int32_t code;
    int32_t count;
    pchain_node_t* head;
};

struct pchain2_t { // kind 12
    int32_t count;
    pchain_node_t* head;
};

// Kind 13: one line of text whose box is `size` high and `size` per character long.
struct mark_t {
    pt_t pos;
    double size;
    double angle;
    char* text; // own copy
};

// Kind 14, also the engine's axis-parallel box.
struct box_t {
    double xmin;
    double ymin;
    double xmax;
    double ymax;
};

// Kind 17. Start and end angle equal (within 1e-6 after normalising) mean the whole ellipse.
struct ellarc_t {
    pt_t p0;
    pt_t p1;
    pt_t centre;
    int32_t dir; // 1 counter-clockwise, anything else clockwise
    double start_angle;
    double end_angle;
    double x_axis; // full axis lengths
    double y_axis;
    double rotation;
};

// A doubly linked list of elements; every node owns a deep copy of its element.
struct enode_t {
    elem_t elem;
    enode_t* next;
    enode_t* prev;
};

struct elist_t {
    int32_t count;
    enode_t* head;
    enode_t* tail;
};

// Kind 10 in both forms: a mode word and the owned members (real elements in the real form,
// integer elements in the integer form).
struct group_t {
    int32_t mode;
    elist_t members;
};
