// The document file's save and load, step by step, on the documents named on the command line
// (else the 200 000-pattern document written for the run):
//
//   document_file_bench [--runs N] [file.vlt ...]
//
// Each step is timed N times (default 7) and its median printed: wall and processor
// milliseconds, minor page faults, and the file's bytes per wall second. The whole save is the
// safe save (temporary file, fsync, rename); the write and its fsync are also timed apart, so
// the cost of the durability step shows on its own.

#include "large_document.h"

#include "mware/document_file.h"
#include "mware/model_codec.h"

#include "platform/file_io.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Splits loading and saving into their parts and times each part and the whole with the same
// median_of, so that the rows can be compared. main collects the files, or saves a generated one
// into a scratch folder, and hands them one by one to bench_file. There the steps build on each
// other: the string filled by the read step feeds the decode steps, and the model loaded at the
// start feeds the encode and save steps. Errors caught on the way go to fail, which ends the
// program.
class bench_database : public mware::document_models {
public:
    bool BuildCompactModel() override { return false; }
};

// Holds what one run of a step used, or the medians over the runs. Each median is taken on its
// own, so the three figures of a printed row may come from different runs.
struct sample {
    double wall_ms = 0, cpu_ms = 0;
    long faults = 0;
};

// Counts the processor time of the whole process, all threads together, so a step that uses
// several threads can show more processor time than wall time.
double process_cpu_ms() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Seconds and nanoseconds become milliseconds: 2 s and 500 000 000 ns give 2000 + 500 = 2500.
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The count runs from the start of the process, so only the difference of two readings says
// something about a step.
long minor_faults() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// `prepare` runs untimed before each timed `step`.
sample median_of(int runs, const std::function<void()>& prepare,
                 const std::function<void()>& step) {
    std::vector<sample> samples;
    for (int i = 0; i < runs; ++i) {
        prepare();
        // The wall clock is read last before the step and first after it, so the calls that read
        // the other two counters stay out of the wall time.
        const long faults = minor_faults();
        const double cpu = process_cpu_ms();
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back({std::chrono::duration<double, std::milli>(end - start).count(),
                           process_cpu_ms() - cpu, minor_faults() - faults});
    }
    // Takes a pointer to member, so the same code serves the two double fields and the long one.
    auto middle = [&samples](auto member) {
        std::vector<std::decay_t<decltype(samples[0].*member)>> values;
        for (const sample& s : samples)
            values.push_back(s.*member);
        // Only the middle element has to be in its place, so a full sort is not needed. With 7
        // runs the index is 3, the fourth smallest; with 8 it is 4, the upper of the two middle
        // values. There must be at least one run, which main ensures.
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    return {middle(&sample::wall_ms), middle(&sample::cpu_ms), middle(&sample::faults)};
}

void print(const char* step, const sample& s, std::uintmax_t bytes) {
    // The rate is in decimal megabytes: 50 000 000 bytes in 25 ms are 50 / 0.025 = 2000 MB/s.
    // Callers pass the size of the input file for every step, so the rates share one base.
    std::printf("  %-28s %9.1f %9.1f %9ld %9.0f\n", step, s.wall_ms, s.cpu_ms, s.faults,
                bytes / 1e6 / (s.wall_ms / 1e3));
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "document_file_bench: %s\n", what.c_str());
    std::exit(1);
}

// The body of a document file as the loader decodes it.
std::string_view body_of(const std::string& file) {
    mware::TCadFileHeader header;
    // The sign is tested before the cast, since a negative size would turn into a huge unsigned
    // one. With the size no larger than the file, substr cannot throw; a header that ends exactly
    // at the end of the file gives an empty body.
    if (header.Read(file) < 0 || header.header_size < 0 ||
        static_cast<std::size_t>(header.header_size) > file.size())
        fail("not a document file");
    // The view points into the caller's string and copies nothing, so that string must stay alive
    // and unchanged while the body is read.
    return std::string_view(file).substr(static_cast<std::size_t>(header.header_size));
}

// The bytes written to a temporary file and renamed over `path`, with or without the fsync
// between; the fsync alone is timed by the difference of the two.
void write_replacing(const std::string& path, const std::string& bytes, bool sync) {
    // The temporary file lies beside the target, which keeps both on one file system, as rename
    // requires.
    const std::string temporary = path + ".bench";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The order of the tests is the order of the work. The first failure stops the chain, so a
    // file that was not fully written, synced on request and closed is never renamed over the
    // target.
    if (fd < 0 || !platform::write_all(fd, bytes) || (sync && ::fsync(fd) != 0) ||
        ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0)
        fail("cannot write " + temporary);
}

void bench_file(const std::string& path, int runs, const std::string& scratch) {
    const std::uintmax_t bytes = fs::file_size(path);
    bench_database db;
    mware::TCadFileHeader header;
    // This load fills db and header for the rest of the function: the pattern count, the encode
    // steps and the whole save all use them.
    if (mware::LoadDocumentFile(path, header, db) != mware::load_ok)
        fail("cannot load " + path);
    std::size_t patterns = 0;
    for (const auto& board : db.main_model.boards())
        for (const auto& layer : board.layers())
            patterns += layer.patterns().size();
    std::printf("%s: %.1f MB, %zu patterns, median of %d\n", path.c_str(), bytes / 1e6, patterns,
                runs);
    std::printf("  %-28s %9s %9s %9s %9s\n", "step", "wall ms", "cpu ms", "faults", "MB/s");

    auto nothing = [] {};
    std::string file;
    print("load: read the file", median_of(runs, nothing, [&] { platform::read_file(path, file); }),
          bytes);
    std::unique_ptr<mware::db_cad2> decoded;
    // Making the new model in the untimed part also frees the one from the run before, so the
    // timed part holds decoding alone, apart from the short parse of the header in body_of.
    const sample decode = median_of(
        runs, [&] { decoded = std::make_unique<mware::db_cad2>(); },
        [&] {
            mware::body_reader r(body_of(file));
            if (!mware::read_body(r, *decoded))
                fail("cannot decode " + path);
        });
    print("load: decode the body", decode, bytes);
    print("load: free a model",
          median_of(
              runs,
              [&] {
                  // The timed step empties the pointer, so a full model has to be decoded again
                  // before each run.
                  decoded = std::make_unique<mware::db_cad2>();
                  mware::body_reader r(body_of(file));
                  mware::read_body(r, *decoded);
              },
              [&] { decoded.reset(); }),
          bytes);
    bench_database empty;
    // The database is emptied before each run, so the load finds no old model to replace. The next
    // row loads over a full one, and the difference between the two shows what replacing costs.
    print("load whole, empty database",
          median_of(
              runs, [&] { empty.main_model = mware::db_cad2(); },
              [&] { mware::LoadDocumentFile(path, header, empty); }),
          bytes);
    print("load whole, replacing it",
          median_of(runs, nothing, [&] { mware::LoadDocumentFile(path, header, db); }), bytes);

    std::string encoded;
    print("save: encode the body",
          median_of(runs, nothing,
                    [&] {
                        // Clearing a string normally keeps its memory, so after the first run the
                        // buffer has its full size and the median shows encoding without the
                        // growth.
                        encoded.clear();
                        mware::body_writer w(encoded);
                        mware::write_body(w, db.main_model);
                    }),
          bytes);
    std::string piece;
    print("save: encode in 1 MiB pieces",
          median_of(runs, nothing,
                    [&] {
                        // The callback accepts each piece and drops it, so this row shows encoding
                        // in pieces without any disk work. The limit is 1 048 576 bytes, and flush
                        // hands over what is left at the end.
                        mware::body_writer w(
                            piece, [](std::string_view) { return true; }, std::size_t(1) << 20);
                        mware::write_body(w, db.main_model);
                        w.flush();
                    }),
          bytes);
    // The saves go to the scratch folder and leave the measured document alone. Their times
    // therefore depend on the file system of the temporary folder; on one held in memory, fsync
    // costs next to nothing.
    const std::string target = scratch + "/saved.vlt";
    std::string saved;
    platform::read_file(path, saved);
    const sample unsynced =
        median_of(runs, nothing, [&] { write_replacing(target, saved, false); });
    const sample synced = median_of(runs, nothing, [&] { write_replacing(target, saved, true); });
    print("save: write + rename", unsynced, bytes);
    print("save: write + fsync + rename", synced, bytes);
    print("save whole (safe save)",
          median_of(runs, nothing,
                    [&] {
                        if (mware::SaveDocumentFile(target, header, db) != mware::save_ok)
                            fail("cannot save " + target);
                    }),
          bytes);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 7;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // atoi gives 0 for text that is not a number, and the lower bound turns that, like 0 or a
        // negative count, into one run. The test on i keeps the read of the value inside argv.
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            files.push_back(arg);
    }
    const fs::path scratch =
        fs::temp_directory_path() / ("qx_document_file_bench_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    if (files.empty()) {
        // This database lives only inside the block, so the generated model is freed before the
        // first measurement.
        bench_database db;
        db.main_model = mware_bench::large_model();
        files.push_back((scratch / "large.vlt").string());
        if (mware::SaveDocumentFile(files.back(), mware::TCadFileHeader(), db) != mware::save_ok)
            fail("cannot write " + files.back());
    }
    for (const std::string& file : files)
        bench_file(file, runs, scratch.string());
    fs::remove_all(scratch);
    return 0;
}
