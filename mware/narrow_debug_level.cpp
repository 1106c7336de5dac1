/*
 * Keeps one process-wide debug level and one trace sink, and hands a figure on only while both
 * allow it. Each figure asks narrow_tracing anew, so a changed level takes effect from the next
 * figure.
 */
#include "mware/narrow_debug_level.h"

#include "mware/program_ini.h"

#include <atomic>

namespace mware {

namespace {

std::atomic<int> level{0};
// Borrowed, never deleted here. Unlike the level it is a plain pointer, so install or remove it
// only while no other thread traces.
TNarrowTraceSink* trace_sink = nullptr;

} // namespace

int narrow_debug_level() {
    return level.load();
}

void set_narrow_debug_level(int value) {
    level.store(value);
}

void LoadNarrowDebugLevel() {
    int value = level.load();
    GetIniValueInteger("Study", "NARROWPATH_DEBUG", value);
    level.store(value);
}

void set_narrow_trace_sink(TNarrowTraceSink* sink) {
    trace_sink = sink;
}

bool narrow_tracing() {
    return trace_sink != nullptr && level.load() == kNarrowTraceLevel;
}

void narrow_trace_line(double x1, double y1, double x2, double y2) {
    if (narrow_tracing())
        trace_sink->line(x1, y1, x2, y2);
}

void narrow_trace_arc(double center_x, double center_y, double radius, double start_angle,
                      double end_angle) {
    if (narrow_tracing())
        trace_sink->arc(center_x, center_y, radius, start_angle, end_angle);
}

} // namespace mware
