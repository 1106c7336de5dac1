// Every Gerber file of the corpus that loads into a layer with items is saved through the C
// interface and loaded back: the second layer must hold what the first held, the same items, the
// same extent, the same enclosed region areas of either polarity and apertures of the same kind
// and extent on the same items.

#include "engine/element/apt_record.h"
#include "engine/kernel/apt_box.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "engine/plexam.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What a layer holds, summed over its arrays and their repeats.
struct layer_measure_t {
    plexam_layer_info_t info{};
    double dark_area = 0;      // region items of dark arrays
    double clear_area = 0;     // region items of clear arrays
    double aperture_sizes = 0; // width and height of the aperture of every other item
    int32_t apertureless = 0;  // items whose D code has no aperture that draws
    int32_t shaped = 0;        // items whose aperture is a shape of figures
};

void measure_arrays(arr_group_t* group, int32_t repeat, layer_measure_t* m) {
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        const int32_t copies = repeat * std::max(1, a->nx) * std::max(1, a->ny);
        if (a->sub)
            measure_arrays(a->sub, copies, m);
        if (!a->shape)
            continue;
        const bool clear = arr_has_flag(a, ARR_CLEAR) != 0;
        for (litem_t* item = lshape_first(a->shape); item; item = litem_next(item)) {
            if (litem_is_region(item)) {
                double area = 0;
                EXPECT_EQ(litem_region_area(item, &area), 0);
                (clear ? m->clear_area : m->dark_area) += copies * std::fabs(area);
                continue;
            }
            apt_t* aperture = nullptr;
            (void)lshape_apt_of_item(a->shape, item, &aperture); // none is counted below
            // A definition the reader refused leaves a record of no type: the item draws nothing.
            if (!aperture || aperture->type == 0) {
                ++m->apertureless;
                continue;
            }
            // A shape made of figures (a macro, a template with a hole) is written back as a
            // macro, whose record keeps the box of its figures: those items are counted, their
            // shapes are held to the layer's extent.
            if (aperture->type == APT_CUSTOM || aperture->type == APT_THERMAL) {
                ++m->shaped;
                continue;
            }
            box_t box{};
            apt_box(aperture, &box);
            m->aperture_sizes += copies * (box.xmax - box.xmin + box.ymax - box.ymin);
        }
    }
}

bool measure_layer(int32_t number, layer_measure_t* m) {
    plexam_layer_info_t* info = nullptr;
    plexam_layer_search(number, &info);
    layer_t* layer = nullptr;
    if (!info || layer_find(number, &layer) != 0 || !layer)
        return false;
    m->info = *info;
    measure_arrays(layer_root_group(layer), 1, m);
    return true;
}

int32_t items_of(const plexam_layer_info_t& info) {
    return info.points + info.lines + info.arcs + info.dark_regions + info.clear_regions;
}

std::vector<std::string> corpus_files() {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(QX_CORPUS_DIR, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file())
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

void expect_same(const layer_measure_t& a, const layer_measure_t& b, const std::string& path) {
    SCOPED_TRACE(path);
    EXPECT_EQ(a.info.points, b.info.points);
    EXPECT_EQ(a.info.lines, b.info.lines);
    EXPECT_EQ(a.info.arcs, b.info.arcs);
    EXPECT_EQ(a.info.dark_regions, b.info.dark_regions);
    EXPECT_EQ(a.info.clear_regions, b.info.clear_regions);
    // Coordinates are written with six decimals, aperture sizes with four.
    const double close = 1e-4;
    EXPECT_NEAR(a.info.xmin, b.info.xmin, close);
    EXPECT_NEAR(a.info.ymin, b.info.ymin, close);
    EXPECT_NEAR(a.info.xmax, b.info.xmax, close);
    EXPECT_NEAR(a.info.ymax, b.info.ymax, close);
    const auto near = [](double x, double y) {
        return std::fabs(x - y) <= 1e-5 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)));
    };
    EXPECT_PRED2(near, a.dark_area, b.dark_area);
    EXPECT_PRED2(near, a.clear_area, b.clear_area);
    EXPECT_NEAR(a.aperture_sizes, b.aperture_sizes,
                1e-4 * (a.info.points + a.info.lines + a.info.arcs) + 1e-9);
    EXPECT_EQ(a.apertureless, b.apertureless);
    EXPECT_EQ(a.shaped, b.shaped);
}

TEST(GerberRoundTrip, EveryCorpusLayerSavesAndLoadsBackToTheSameLayer) {
    const std::vector<std::string> files = corpus_files();
    if (files.empty())
        GTEST_SKIP() << "corpus not found under " << QX_CORPUS_DIR;
    ASSERT_EQ(plexam_init(), 0);
    testing_support::TempDir dir;
    const std::string saved = dir.file("saved.gbr");
    int32_t layers = 0;
    for (const std::string& path : files) {
        plexam_format_t format;
        plexam_format_init(&format);
        plexam_result_t result = {0, nullptr};
        const int status = plexam_load_gerber(1, path.c_str(), nullptr, &format, &result);
        plexam_error_term(&result);
        layer_measure_t loaded;
        if (status != 0 || !measure_layer(1, &loaded) || items_of(loaded.info) == 0) {
            plexam_layer_delete(1);
            continue;
        }
        ++layers;
        format.int_digits = 4;
        format.dec_digits = 6;
        EXPECT_EQ(plexam_save_gerber(1, saved.c_str(), &format), 0) << path;
        plexam_format_init(&format);
        EXPECT_EQ(plexam_load_gerber(2, saved.c_str(), nullptr, &format, &result), 0) << path;
        plexam_error_term(&result);
        layer_measure_t again;
        EXPECT_TRUE(measure_layer(2, &again)) << path;
        expect_same(loaded, again, path);
        plexam_layer_delete(1);
        plexam_layer_delete(2);
    }
    // The KiCad boards' layers and the gerbv examples and test inputs.
    EXPECT_GT(layers, 170);
    plexam_terminate();
}

} // namespace
