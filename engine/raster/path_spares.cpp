#include "engine/raster/path_spares.h"

#include <algorithm>
#include <utility>

namespace {

// The class of a vertex room: the greatest c with 2^c <= room.
int32_t class_of_room(size_t room) {
    int32_t c = 0;
    while (c < RPATH_SPARE_CLASSES_MAX && (size_t{2} << c) <= room)
        ++c;
    return c;
}

// The least class whose every record holds `points` points: 2^c >= points.
int32_t class_for_points(int32_t points) {
    int32_t c = 0;
    while (c <= RPATH_SPARE_CLASSES_MAX && (int64_t{1} << c) < points)
        ++c;
    return c;
}

// A record as a new one is, the room of its vectors kept: every other field takes its default
// from a fresh record, so a field added to the record later is reset without a line here.
void empty_record(rpath_record_t* r) {
    rpath_record_t emptied{};
    emptied.pt = std::move(r->pt);
    emptied.tag = std::move(r->tag);
    emptied.loop_start = std::move(r->loop_start);
    emptied.crossing_edges = std::move(r->crossing_edges);
    emptied.block_edges = std::move(r->block_edges);
    emptied.block_start = std::move(r->block_start);
    emptied.pt.clear();
    emptied.tag.clear();
    emptied.loop_start.clear();
    emptied.crossing_edges.clear();
    emptied.block_edges.clear();
    emptied.block_start.clear();
    *r = std::move(emptied);
}

// The points a record holds without growing: its vertex list's room, or its edge list's when
// it was kept with its edges only (rpaint_t::edges_only).
size_t record_room(const rpath_record_t& r) {
    return r.pt.capacity() > 0 ? r.pt.capacity() : r.crossing_edges.capacity();
}

} // namespace

void rpath_spare_give(rpath_spares_t* spares, rpath_record_t&& record) {
    const size_t room = record_room(record);
    if (!spares || room > (size_t{1} << RPATH_SPARE_CLASSES_MAX))
        return; // the record's storage goes with it
    empty_record(&record);
    spares->by_class[class_of_room(room)].push_back(std::move(record));
}

rpath_record_t rpath_spare_take(rpath_spares_t* spares, int32_t points, bool vertices) {
    const int32_t least = class_for_points(points);
    if (spares)
        for (int32_t c = least;
             c <= std::min(least + RPATH_SPARE_CLASSES_ABOVE, RPATH_SPARE_CLASSES_MAX); ++c) {
            std::vector<rpath_record_t>& kept = spares->by_class[c];
            if (kept.empty())
                continue;
            rpath_record_t r = std::move(kept.back());
            kept.pop_back();
            return r;
        }
    // A new record's vertex room is the whole of its class, so that once handed back it serves
    // the paths of its own size again.
    rpath_record_t r{};
    if (spares && least <= RPATH_SPARE_CLASSES_MAX) {
        const size_t room = size_t{1} << least;
        if (vertices) {
            r.pt.reserve(room);
            r.tag.reserve(room);
        } else {
            r.crossing_edges.reserve(room);
        }
    }
    return r;
}

size_t rpath_spare_count(const rpath_spares_t* spares) {
    size_t count = 0;
    if (spares)
        for (const auto& kept : spares->by_class)
            count += kept.size();
    return count;
}
