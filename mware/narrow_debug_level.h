#pragma once

// The narrow-path debug level: 0 at start; the narrow-path commands load it from the settings
// before they search, and the searches and result views read it. Level 2 traces the segments
// and arcs a search examines on the main view in exclusive-or.

namespace mware {

constexpr int kNarrowTraceLevel = 2;

int narrow_debug_level();
void set_narrow_debug_level(int level);
// Key "NARROWPATH_DEBUG" of section "Study"; the level stays as it was when the key is missing.
void LoadNarrowDebugLevel();

// Where the traces of the narrow-path conversion search go: the main window installs one that
// draws on its view in exclusive-or, so that drawing a figure twice erases it again.
class TNarrowTraceSink {
public:
    virtual ~TNarrowTraceSink() = default;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void arc(double center_x, double center_y, double radius, double start_angle,
                     double end_angle) = 0;
};

// The sink in use (none at start); the caller keeps it alive while it is installed.
void set_narrow_trace_sink(TNarrowTraceSink* sink);
// Whether traces are drawn: the debug level is 2 and a sink is installed.
bool narrow_tracing();
// The figure to the sink when tracing; nothing otherwise.
void narrow_trace_line(double x1, double y1, double x2, double y2);
void narrow_trace_arc(double center_x, double center_y, double radius, double start_angle,
                      double end_angle);

} // namespace mware
