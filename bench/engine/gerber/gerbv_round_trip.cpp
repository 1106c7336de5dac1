// Loads each Gerber file named on the command line through the engine's C interface, saves the
// layer, and renders the file and the saved one with gerbv in one window (the loaded layer's
// extent with a margin) at up to 1000 dpi; prints per file the lit pixels of both pictures, the
// pixels lit in one only and their share of the first picture's. Files that load into no items
// are listed as skipped.
//
//   gerbv_round_trip [-p max_pixels] [-k folder] file.gbr ...
//     -p  the larger side of a picture at most (4000 by default)
//     -k  keep the saved files and pictures in this folder

#include "engine/plexam.h"

#include "support/gerbv_render.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct options_t {
    double max_pixels = 4000;
    std::string keep;
    int first_file = 1;
};

options_t read_options(int argc, char** argv) {
    options_t o;
    int k = 1;
    for (; k + 1 < argc && argv[k][0] == '-'; k += 2) {
        if (std::strcmp(argv[k], "-p") == 0)
            o.max_pixels = std::atof(argv[k + 1]);
        else if (std::strcmp(argv[k], "-k") == 0)
            o.keep = argv[k + 1];
    }
    o.first_file = k;
    return o;
}

// 0 compared, 1 skipped, 2 failed.
int compare_file(const char* path, const std::string& folder, int index, const options_t& o) {
    plexam_format_t format;
    plexam_format_init(&format);
    plexam_result_t result = {0, nullptr};
    const int status = plexam_load_gerber(1, path, nullptr, &format, &result);
    plexam_error_term(&result);
    plexam_layer_info_t* info = nullptr;
    plexam_layer_search(1, &info);
    const int items =
        info ? info->points + info->lines + info->arcs + info->dark_regions + info->clear_regions
             : 0;
    if (status != 0 || items == 0) {
        std::printf("skipped\t%s\t(status %#x, %d items)\n", path, status, items);
        plexam_layer_delete(1);
        return 1;
    }
    const testing_support::gerbv_window_t window = testing_support::gerbv_window_around(
        info->xmin, info->ymin, info->xmax, info->ymax, 1000, o.max_pixels);
    const std::string stem = folder + "/" + std::to_string(index);
    const std::string saved = stem + ".saved.gbr";
    const int written = plexam_save_gerber(1, saved.c_str(), &format);
    plexam_layer_delete(1);
    const QImage before = testing_support::gerbv_render(path, stem + ".source.png", window);
    const QImage after = testing_support::gerbv_render(saved, stem + ".saved.png", window);
    if (written != 0 || before.isNull() || after.isNull()) {
        std::printf("failed\t%s\t(save %#x, gerbv %s / %s)\n", path, written,
                    before.isNull() ? "failed" : "ok", after.isNull() ? "failed" : "ok");
        return 2;
    }
    const testing_support::pixel_difference_t d = testing_support::compare_pictures(before, after);
    std::printf("compared\t%s\t%.0f dpi\t%ld\t%ld\t%ld\t%.4f%%\n", path, window.dpi, d.first,
                d.second, d.differing, 100.0 * d.share());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const options_t o = read_options(argc, argv);
    if (o.first_file >= argc || !testing_support::gerbv_found()) {
        std::fprintf(stderr, "usage: gerbv_round_trip [-p max_pixels] [-k folder] file.gbr ...\n"
                             "(needs gerbv on the PATH)\n");
        return 2;
    }
    QDir temp(QDir::tempPath());
    const std::string folder =
        o.keep.empty()
            ? temp.filePath(QString("qx_gerbv_%1").arg(QCoreApplication::applicationPid()))
                  .toStdString()
            : o.keep;
    QDir().mkpath(QString::fromStdString(folder));
    plexam_init();
    int counts[3] = {0, 0, 0};
    std::printf("outcome\tfile\tresolution\tlit before\tlit after\tdiffering\tshare\n");
    for (int k = o.first_file; k < argc; ++k)
        ++counts[compare_file(argv[k], folder, k, o)];
    plexam_terminate();
    if (o.keep.empty())
        QDir(QString::fromStdString(folder)).removeRecursively();
    std::printf("%d compared, %d skipped, %d failed\n", counts[0], counts[1], counts[2]);
    return counts[2] == 0 ? 0 : 1;
}
