/*
 * Finds the path through a picked element by putting the edges of the patterns into one planar net
 * and walking it. trace_loop_layer only lists every position and hands over to
 * trace_loop_patterns. The position of an edge in the collected list is also its number in the
 * net, which ties together the picked element, its vertices and the steps of the walk. Each edge
 * carries its element reference as data, so the steps translate straight back into the result.
 */
#include "mware/loop_tracing.h"

#include "mware/layer_walk.h"
#include "mware/program_ini.h"

#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/net2_types.h"
#include "usrcl/io/trace_file.h"

namespace mware {

namespace {

// Progress lines in the trace file when TRACE_LOOP_LAYER_DIAGNOSIS of section Study is above 0.
class trace_lines {
public:
    trace_lines() { GetIniValueInteger("Study", "TRACE_LOOP_LAYER_DIAGNOSIS", level_); }
    // Being a destructor, this writes the end line on every way out of the trace, the early return
    // included.
    ~trace_lines() {
        line("trace_loop_layer() end ");
        if (level_ > 0)
            usrcl::io::trace_stream().flush();
    }
    void line(const char* text) const {
        if (level_ > 0)
            usrcl::io::trace_stream()
                << text << usrcl::io::trace_date() << " " << usrcl::io::trace_time() << "\n";
    }

private:
    int level_ = 0;
};

} // namespace

int trace_loop_layer(const db_cad2::layer_type& layer, int pattern_index, int element_index,
                     int StartEnd, std::vector<element_reference>& out) {
    // Dead patterns are listed too; trace_loop_patterns skips them, and the indices stay those of
    // the layer's storage.
    std::vector<std::uint32_t> every(layer.patterns().size());
    for (std::size_t i = 0; i < every.size(); ++i)
        every[i] = static_cast<std::uint32_t>(i);
    return trace_loop_patterns(layer, every, pattern_index, element_index, StartEnd, out);
}

int trace_loop_patterns(const db_cad2::layer_type& layer,
                        const std::vector<std::uint32_t>& positions, int pattern_index,
                        int element_index, int StartEnd, std::vector<element_reference>& out) {
    QX_ASSERT(StartEnd == 0 || StartEnd == 1);
    const trace_lines trace;
    trace.line("trace_loop_layer() start ");
    TraceLoopNet::edges_type edges;
    long start_edge = -1;
    std::vector<usrcl::geometric::edge2<double>> pieces;
    const patterns_type& patterns = layer.patterns();
    trace.line("trace_loop_layer() p1 ");
    for (const std::uint32_t i : positions) {
        if (i >= patterns.size() || !is_live(patterns[i].prop()))
            continue;
        usrcl::geometric::edges(patterns[i].figure(), pieces);
        for (std::size_t j = 0; j < pieces.size(); ++j) {
            // The size before the append is the number this edge is about to get. If pattern 0 has
            // four edges and pattern 1 is dead, element 1 of pattern 2 becomes edge 5.
            if (static_cast<long>(i) == pattern_index && static_cast<long>(j) == element_index)
                start_edge = static_cast<long>(edges.size());
            edges.emplace_back(pieces[j],
                               element_reference(static_cast<long>(i), static_cast<long>(j)));
        }
    }
    trace.line("trace_loop_layer() p2 ");
    // Cleared before the early return, so that a pick that was not found leaves no references of
    // an earlier call.
    out.clear();
    if (start_edge < 0)
        return 0; // the pick names nothing the net holds
    const TraceLoopNet net(edges);
    trace.line("trace_loop_layer() p3 ");
    const auto& vertices = net.verticess();
    QX_ASSERT(start_edge < static_cast<long>(vertices.size()));
    trace.line("trace_loop_layer() p3.1 ");
    const unsigned e = static_cast<unsigned>(start_edge);
    const bool from_end = StartEnd == 0;
    // Entry 1 of an edge's vertices is its end and entry 0 its start. StartEnd 0 therefore starts
    // at the end and tells the walk to run the first edge backwards.
    const unsigned start_vertex = vertices[e][from_end ? 1 : 0];
    trace.line("trace_loop_layer() p4 ");
    TraceLoopNet::steps_type steps;
    TraceLoopNet::polyarc_type path;
    const bool closed = net.trace_path(start_vertex, e, from_end, steps, path);
    trace.line("trace_loop_layer() p5 ");
    out.reserve(steps.size());
    // The references are filled in for an open walk as well; only the return value tells the two
    // apart.
    for (const auto& step : steps)
        out.push_back(net.edge(step.first).data());
    return closed ? 1 : 0;
}

} // namespace mware
