// Speed of the narrow-path searches: each Gerber copper layer named on the command line (default:
// the largest copper layer of the corpus) is loaded into a board, searched for gaps between
// 0.1 and 0.5 mm (--bounds lower upper: others; the isolation contour's report asks 0.0001 to
// the tool's diameter), and searched for the centre lines of a 0.2 mm tool (tolerance 0.03 mm).
// Prints per layer and search the contours, the contour pairs the filter tested and accepted,
// the edge pairs measured, the results (gaps or lines), the seconds of the search and a digest of
// the results as found (the gaps' stored records, the lines' end points), so that two builds can
// be compared result for result.

#include "Utils/narrow_infomation.h"
#include "mware/narrow_line_search.h"
#include "mware/narrow_path_search.h"

#include "platform/system_info.h"
#include "platform/user_services.h"
#include "support/gerber_document.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <list>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The largest "*_Cu*" file of the corpus's RS-274X folders.
std::string largest_copper_layer() {
    std::string best;
    std::uintmax_t best_size = 0;
    std::error_code error;
    const fs::path root = fs::path(QX_CORPUS_DIR) / "kicad";
    for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || p.parent_path().filename() != "rs274x" ||
            p.filename().string().find("_Cu") == std::string::npos)
            continue;
        const std::uintmax_t size = entry.file_size(error);
        if (size > best_size) {
            best_size = size;
            best = p.string();
        }
    }
    return best;
}

int layer_of(const mware::TProp_Cad& props, int board) {
    for (const mware::Prop_Board& b : props.boards)
        if (b.handle == board && !b.layer_props.empty())
            return b.layer_props.front().handle;
    return 0;
}

std::string digest_of(const std::string& bytes) {
    char text[20];
    std::snprintf(text, sizeof text, "%016zx", std::hash<std::string>{}(bytes));
    return text;
}

// The gaps as the clearance file stores them, in the order found.
std::string gaps_digest(const std::list<cutils::TNarrowInfomation>& gaps) {
    std::ostringstream out;
    for (const cutils::TNarrowInfomation& gap : gaps)
        cutils::WriteNarrowInfomation(out, gap);
    return digest_of(out.str());
}

// The lines' end points, bit for bit, in the order found.
std::string lines_digest(const std::vector<cutils::TutilsLine>& lines) {
    std::string bytes;
    for (const cutils::TutilsLine& line : lines)
        for (const cutils::TutilsVertex& end : line.points)
            for (const double v : {end.x, end.y}) {
                char raw[sizeof v];
                std::memcpy(raw, &v, sizeof v);
                bytes.append(raw, sizeof raw);
            }
    return digest_of(bytes);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    double lower = 0.1, upper = 0.5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bounds") == 0 && i + 2 < argc) {
            lower = std::atof(argv[++i]);
            upper = std::atof(argv[++i]);
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty())
        files.push_back(largest_copper_layer());
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scoped(services);
    mware::mware_basis db;
    mware::TProp_Cad props;
    std::vector<mware::TCadFolder> templates;
    db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    std::printf("%-60s %-6s %9s %10s %10s %11s %8s %9s  %s\n", "layer", "search", "contours",
                "pairs", "accepted", "edge_pairs", "results", "seconds", "digest");
    int status = 0;
    for (const std::string& file : files) {
        db.ResetDocument(props);
        int board = testing_support::add_gerber_board(db, props, file);
        db.CollectProps(props);
        int layer = layer_of(props, board);
        if (board == 0 || layer == 0) {
            std::printf("%s: no copper read\n", file.c_str());
            status = 1;
            continue;
        }
        std::list<cutils::TNarrowInfomation> results;
        mware::TNarrowSearchStats stats;
        const auto start = std::chrono::steady_clock::now();
        mware::FindNarrowPathEx_Calc(db, board, layer, lower, upper, results, &stats);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        const std::string name = fs::path(file).filename().string();
        std::printf("%-60s %-6s %9zu %10zu %10zu %11zu %8zu %9.3f  %s\n", name.c_str(), "gaps",
                    stats.contours, stats.pairs_tested, stats.pairs_accepted, stats.edge_pairs,
                    results.size(), seconds.count(), gaps_digest(results).c_str());
        double diameter = 0.2, tolerance = 0.03;
        std::vector<cutils::TutilsLine> lines;
        mware::TNarrowLineStats line_stats;
        const auto line_start = std::chrono::steady_clock::now();
        mware::FindNarrowPathLines(db, board, layer, diameter, tolerance, lines, 1, &line_stats);
        const std::chrono::duration<double> line_seconds =
            std::chrono::steady_clock::now() - line_start;
        std::printf("%-60s %-6s %9zu %10zu %10zu %11zu %8zu %9.3f  %s\n", name.c_str(), "lines",
                    line_stats.contours, line_stats.pairs_tested, line_stats.pairs_accepted,
                    line_stats.edge_pairs, lines.size(), line_seconds.count(),
                    lines_digest(lines).c_str());
    }
    return status;
}
