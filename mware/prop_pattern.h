#pragma once

// The properties of a pattern: its id within the layer, group and placement numbers, the state
// word (deletion, undo, shape flags, marks and the kind of figure) and the undo stamps.

#include <cstdint>
#include <vector>

namespace mware {

// State bits of Prop_Pattern::state.
enum : std::uint32_t {
    psDeleted = 0x0001,
    psUndone = 0x0002, // the step that created the pattern was undone
    psClosed = 0x0004,
    psFilled = 0x0008,
    psPositive = 0x0010,
    psPicked = 0x0020,
    psMarked = 0x0040,
    psKindCircle = 0x0100,
    psKindChain = 0x0200,
    psKindPolygon = 0x0400,
    psKindFlash = 0x0800,
    psKindText = 0x1000,
    psKindAux = 0x2000,
    psKindOwnFlash = 0x4000, // a flash with a shape of its own, drawn without a pen
    psElementMarks = 0x8000, // element_marks holds the marked elements
    psKindMask = 0x7F00,
};

struct Prop_Pattern {
    std::uint32_t id = 0; // handle within the layer, from Prop_Layer::AssignPatternId
    std::uint16_t group_no = 0;
    std::uint16_t paste_no = 0; // placement operation that added the pattern
    std::uint32_t state = psPositive | psMarked;
    std::int16_t delete_step = 0; // undo step that deleted the pattern, 0 none
    std::int16_t create_step = 0; // undo step that added the pattern
    // Indexes of the pattern's marked elements, valid while psElementMarks is set. The pattern
    // owns its list: a copy of a pattern gets its own copy, so discarding the marks of one
    // pattern can never leave another referring to a freed list.
    std::vector<std::int32_t> element_marks;

    std::uint32_t Id() const { return id; }
    void SetId(std::uint32_t value) { id = value; }
    std::uint16_t GroupNo() const { return group_no; }
    void SetGroupNo(std::uint16_t value) { group_no = value; }
    std::int16_t DeleteStep() const { return delete_step; }
    std::int16_t CreateStep() const { return create_step; }

    bool IsDeleted() const { return (state & psDeleted) != 0; }
    bool IsUndone() const { return (state & psUndone) != 0; }
    bool IsClosed() const { return (state & psClosed) != 0; }
    bool IsFilled() const { return (state & psFilled) != 0; }
    bool IsPositive() const { return (state & psPositive) != 0; }

    // The kind number of the kind bits: 1 circle, 2 flash with pen, 3 flash of its own shape,
    // 4 line-and-arc chain, 5 polygon, 6 auxiliary figure, 7 text; 0 when none is set. Where
    // several bits are set, the first of circle, chain, polygon, flash, text, auxiliary figure,
    // own flash wins.
    int Kind() const;
    // Replaces the kind bits by one kind bit (one of psKindCircle ... psKindOwnFlash); the
    // other state bits stay.
    void SetKind(std::uint32_t kind_bit) {
        state = (state & ~psKindMask) | (kind_bit & psKindMask);
    }
};

} // namespace mware
