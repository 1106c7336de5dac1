// Speed of the drill format search: a Gerber copper layer and drill files (the command line:
// first the Gerber file, then the drill files; else every corpus board's bottom copper with its
// plated-hole files) are loaded, and the 160 formats are tried against the layer's flashes.
// Prints per drill file the holes, the flashes, the processor seconds of one search and the
// format chosen with its score.

#include "mware/drill_format_search.h"

#include "platform/system_info.h"
#include "platform/user_services.h"
#include "support/gerber_document.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Times FindFormat on one copper layer with one or more drill files. A Job pairs the copper file
// with its drill files, taken from the command line or gathered by corpus_jobs. main resets the
// shared database for each job, loads the copper as a board and runs one search object over the
// job's drill files. Only the search lies between the two clock readings; loading and counting the
// holes are left out.
struct Job {
    std::string copper;
    std::vector<std::string> drills;
};

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Returns the first match in the order the folder is listed, which is not fixed, so a suffix
// should fit one file per folder. No match, or a folder that cannot be opened, gives an empty
// string.
std::string ending_with(const fs::path& folder, const std::string& suffix) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The length is compared first because the subtraction below it is unsigned and would wrap
        // for a name shorter than the suffix.
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return entry.path().string();
    }
    return {};
}

std::vector<Job> corpus_jobs() {
    std::vector<Job> jobs;
    std::error_code error;
    // With the error code passed in, a missing corpus folder gives an empty loop instead of an
    // exception; main then finds no jobs and prints the usage.
    for (const auto& board : fs::directory_iterator(fs::path(QX_CORPUS_DIR) / "kicad", error)) {
        Job job{ending_with(board.path() / "rs274x", "-B_Cu.gbr"), {}};
        // The same plated holes are taken in three number formats, so each board brings three
        // drill entries.
        for (const char* form :
             {"drill_mm_suppress_leading", "drill_inch_suppress_trailing", "drill_inch_keep_zeros"})
            job.drills.push_back(ending_with(board.path() / form, "-PTH.drl"));
        jobs.push_back(job);
    }
    return jobs;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Job> jobs;
    // At least two arguments are needed, the copper file and one drill file; with fewer the corpus
    // is used.
    if (argc >= 3)
        jobs.push_back({argv[1], std::vector<std::string>(argv + 2, argv + argc)});
    else
        jobs = corpus_jobs();
    if (jobs.empty()) {
        std::fprintf(stderr, "usage: %s copper.gbr drill-file...\n", argv[0]);
        return 2;
    }
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scoped(services);
    mware::mware_basis db;
    mware::TProp_Cad props;
    std::vector<mware::TCadFolder> templates;
    db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    for (const Job& job : jobs) {
        // Drops the board of the job before, so the copper of one job cannot stay in the document
        // for the next.
        db.ResetDocument(props);
        const int board = testing_support::add_gerber_board(db, props, job.copper);
        db.CollectProps(props);
        if (board == 0 || props.boards.empty() || props.boards.back().layer_props.empty()) {
            std::printf("%s: no flashes read\n", job.copper.c_str());
            continue;
        }
        // The board just added is the last one, and its first layer supplies the flashes. The test
        // above makes sure that both exist.
        const int layer = props.boards.back().layer_props.front().handle;
        mware::TDrillFlashMatching matching(db);
        mware::TDrillFormatSearch search(db, matching);
        for (const std::string& file : job.drills) {
            cutils::TNCDrill drill;
            std::string ignored;
            if (!drill.LoadFromFile(file, ignored)) {
                std::printf("%s: not read\n", file.c_str());
                continue;
            }
            // The positions serve only for the hole count in the output, so they are fetched
            // before the clock is read.
            std::vector<cutils::TDrillPoint> hits;
            drill.GetHitPositions(1.0, hits);
            const double start = cpu_seconds();
            const mware::TDrillFormatChoice choice = search.FindFormat(board, layer, drill);
            const double seconds = cpu_seconds() - start;
            // The search may end without a choice; a default candidate then stands in, so that the
            // line can still be printed.
            const auto& f = choice.best ? *choice.best : mware::TDrillFormatCandidate();
            std::printf("%-90s holes %5zu  %8.4f s  %d.%d %s %s score %.3f\n", file.c_str(),
                        hits.size(), seconds, f.integer_digits, f.decimal_digits,
                        f.inch_index ? "inch" : "mm", f.zero_index ? "TZ" : "LZ", f.score);
        }
    }
    return 0;
}
