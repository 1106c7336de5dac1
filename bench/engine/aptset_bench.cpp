// Throughput of the engine's own aperture-set files: an IAP_FILE of many apertures, half of them
// custom apertures each with a shape of its own, read through the loader's detection (name
// lookups while linking the apertures to their shapes must stay near-linear), and the merge of
// such a set into another whose shapes it must copy and look up by name; and the merge of a
// list whose D codes all clash with the target's, each looked up among the target's apertures.

#include "engine/element/remap_list.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/apt_list_merge.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/aptio.h"
#include "engine/layers/aptset_merge.h"
#include "engine/layers/iap_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Apertures from D10 up; every second one custom with its own shape "S<D code>", a round flash.
void fill_set(apt_list_t* list, int count, int first_dcode) {
    aptcontent_init(list);
    for (int i = 0; i < count; ++i) {
        const int dcode = first_dcode + i;
        if (i % 2 == 0) {
            apt_list_put_sizes(list, dcode, APT_ROUND, 0.1 + (i % 500) * 0.01, 0, nullptr);
            continue;
        }
        const std::string name = "S" + std::to_string(dcode);
        apt_list_put_custom(list, dcode, APT_CUSTOM, 1, 1, name.c_str(), name.c_str(), nullptr);
        shape_t* shape = nullptr;
        const pt_t centre{0.01 * i, 0};
        if (shapes_add(&list->shapes, name.c_str(), &shape) != 0 ||
            shape_add_round_flash(shape, SHAPE_DARK, &centre, 0.5) != 0)
            std::abort(); // a set without its shapes would measure nothing
    }
    aptcontent_link_shapes(list);
}

void BM_IapFileLoad(benchmark::State& state) {
    char path[] = "/tmp/qx_aptset_bench_XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    ::close(fd);
    apt_list_t written{};
    fill_set(&written, static_cast<int>(state.range(0)), 10);
    const int32_t saved = iap_save(path, &written);
    (void)aptcontent_clear(&written); // cannot fail: the list is not null
    if (saved != 0) {
        state.SkipWithError("the set cannot be written");
        std::remove(path);
        return;
    }
    for (auto _ : state) {
        apt_list_t list{};
        benchmark::DoNotOptimize(aptio_load(path, &list));
        (void)aptcontent_clear(&list); // cannot fail: the list is not null
    }
    std::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IapFileLoad)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_AptsetMergeOfCustomApertures(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    aptfile_t source{};
    aptfile_init(&source);
    fill_set(&source.apts, count, 10);
    for (auto _ : state) {
        state.PauseTiming();
        aptfile_t target{};
        aptfile_init(&target);
        fill_set(&target.apts, count, 10 + count); // other D codes, other shape names
        remap_list_t remap{};
        state.ResumeTiming();
        aptset_merge(&target, &source, &remap);
        state.PauseTiming();
        remap_list_clear(&remap);
        aptfile_term(&target);
        state.ResumeTiming();
    }
    aptfile_term(&source);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AptsetMergeOfCustomApertures)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Apertures under D10 up, the i-th `shift` + i micrometres larger than the first: rounds, or
// rectangles of one width whose heights grow (all alike in their first size).
void fill_clashing(apt_list_t* list, int count, int shift, bool rectangles) {
    for (int i = 0; i < count; ++i) {
        const double size = 0.1 + (shift + i) * 0.001;
        if (rectangles)
            apt_list_put_sizes(list, 10 + i, APT_RECTANGLE, 0.2, size, nullptr);
        else
            apt_list_put_sizes(list, 10 + i, APT_ROUND, size, 0, nullptr);
    }
}

// Every D code of the source is used by the target for another aperture: half of them are
// renumbered to the target's code of an equal aperture, half added under new codes.
void BM_AptListMergeOfClashingCodes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool rectangles = state.range(1) != 0;
    apt_list_t source{};
    fill_clashing(&source, count, count / 2, rectangles);
    for (auto _ : state) {
        state.PauseTiming();
        apt_list_t target{};
        fill_clashing(&target, count, 0, rectangles);
        remap_list_t remap{};
        state.ResumeTiming();
        apt_list_merge(&target, &source, &remap);
        state.PauseTiming();
        remap_list_clear(&remap);
        (void)aptcontent_clear(&target); // cannot fail: the list is not null
        state.ResumeTiming();
    }
    (void)aptcontent_clear(&source); // cannot fail: the list is not null
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AptListMergeOfClashingCodes)
    ->ArgsProduct({{1000, 4000}, {0, 1}})
    ->ArgNames({"apertures", "rectangles"})
    ->Unit(benchmark::kMillisecond);

} // namespace
