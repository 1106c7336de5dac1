#include "engine/layers/layer_shape_arrays.h"

#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/shared_work.h"
#include "engine/base/status.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/loop_pack.h"
#include "engine/items/gitem_loops.h"
#include "engine/items/ipath_encode.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/owned_text.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A new shape "shapes-<n>" in the layer's list.
int32_t new_array_shape(layer_t* layer, lshape_t** out) {
    char name[32];
    std::snprintf(name, sizeof name, "shapes-%d", layer->shapes.count);
    if (int32_t status = lshape_new(&layer->shapes, out))
        return status;
    if (int32_t status = lshape_set_name(*out, name)) {
        (void)lshape_unlink(&layer->shapes, *out); // cannot fail: the shape was just made there
        *out = nullptr;
        return status;
    }
    return 0;
}

void apply_form(arr_t* array, const arr_form_t* form) {
    array->nx = form->nx;
    array->ny = form->ny;
    array->step_x = form->step_x;
    array->step_y = form->step_y;
    array->xform = form->xform;
}

// Backwards through the group, each array's sub-group before the array itself.
arr_t* last_dark_in(const arr_group_t* group) {
    for (arr_t* a = arr_group_last(group); a; a = arr_prev(a)) {
        if (arr_t* inner = a->sub ? last_dark_in(a->sub) : nullptr)
            return inner;
        if (a->shape && !arr_is_clear(a))
            return a;
    }
    return nullptr;
}

} // namespace

int32_t arr_attach_shape(arr_t* array, lshape_t* shape) {
    if (!array)
        return err_raise(ST_BAD_ARG);
    array->shape = shape;
    if (!shape)
        return 0;
    if (array->shape_name && shape->name && std::strcmp(array->shape_name, shape->name) == 0)
        return 0;
    return owned_text_set(&array->shape_name, shape->name);
}

int32_t arr_new_in(layer_t* layer, arr_group_t* group, lshape_t* shape, arr_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    arr_t* array = nullptr;
    if (int32_t status = arr_new_numbered(layer, group, &group, &array))
        return status;
    lshape_t* made = nullptr;
    int32_t status = shape ? 0 : new_array_shape(layer, &made);
    if (!status)
        status = arr_attach_shape(array, shape ? shape : made);
    if (status) {
        arr_free(array);
        if (made)
            (void)lshape_unlink(&layer->shapes, made); // cannot fail: made there just above
        return status;
    }
    (void)arr_link(group, array); // cannot fail: the group and the array are given
    *out = array;
    return 0;
}

int32_t layer_new_array(layer_t* layer, arr_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!layer)
        return err_raise(ST_BAD_ARG);
    if (!layer_root_group_get(layer))
        return err_raise(ST_NO_MEMORY);
    return arr_new_in(layer, nullptr, nullptr, out);
}

int32_t arr_new_form(layer_t* layer, arr_group_t* group, int32_t polarity, const arr_form_t* form,
                     arr_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (polarity != ARR_POLARITY_DARK && polarity != ARR_POLARITY_CLEAR)
        return err_raise(ST_RANGE);
    if (int32_t status = arr_new_in(layer, group, nullptr, out))
        return status;
    if (form)
        apply_form(*out, form);
    return arr_set_polarity(*out, polarity);
}

int32_t layer_shape_for_polarity(int32_t number, int32_t p, lshape_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    layer_t* layer = nullptr;
    if (int32_t status = layer_get_or_new(number, &layer))
        return status;
    arr_group_t* root = layer_root_group_get(layer);
    if (!root)
        return err_raise(ST_NO_MEMORY);
    const arr_t* last = root->tail;
    if (last && last->shape && (p == -1 || arr_polarity_200(last) == p)) {
        *out = last->shape;
        return 0;
    }
    arr_t* array = nullptr;
    if (int32_t status = layer_new_array(layer, &array))
        return status;
    // Cannot fail: the array was just made.
    if (p == 1)
        (void)arr_set_negative(array);
    else
        (void)arr_set_positive(array);
    *out = array->shape;
    return 0;
}

int32_t layer_shape_any(int32_t number, lshape_t** out) {
    return layer_shape_for_polarity(number, -1, out);
}

int32_t layer_shape_positive(int32_t number, lshape_t** out) {
    return layer_shape_for_polarity(number, 0, out);
}

int32_t layer_shape_negative(int32_t number, lshape_t** out) {
    return layer_shape_for_polarity(number, 1, out);
}

int32_t layer_shape_of_number(int32_t number, lshape_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    layer_t* layer = nullptr;
    if (int32_t status = layer_get_or_new(number, &layer))
        return status;
    arr_t* array = nullptr;
    if (int32_t status = layer_new_array(layer, &array))
        return status;
    *out = array->shape;
    return 0;
}

int32_t layer_add_elem(int32_t number, int32_t dcode, const elem_t* element, litem_t** out) {
    if (out)
        *out = nullptr;
    if (!element)
        return err_raise(ST_BAD_ARG);
    lshape_t* shape = nullptr;
    if (int32_t status = layer_shape_any(number, &shape))
        return status;
    return lshape_add_elem(shape, dcode, element, out);
}

namespace {

// Loops stored one after another into a layer as layer_store_loops stores a list: a new array
// of the form at each change of orientation.
struct loop_store_t {
    layer_t* layer = nullptr;
    const arr_form_t* form = nullptr;
    bool rooted = false; // the layer's root group made, once there is a loop to store
    int32_t previous = 0;
    lshape_t* shape = nullptr;
};

// The orientation a loop is stored by: its flags' where `flagged` and they carry one (the
// classification walks every element, and a loop the tracer packed was classified as it was
// made), its classification otherwise; 0 for a removed loop.
int32_t store_orientation(loop_t* loop, bool flagged) {
    if (loop_is_removed(loop))
        return 0;
    if (flagged)
        if (const int32_t orientation = loop_orientation(loop))
            return orientation;
    return loop_classify(loop);
}

// The layer's root group made, once there is a loop to store.
int32_t root(loop_store_t* store) {
    if (!store->rooted) {
        if (!layer_root_group_get(store->layer))
            return err_raise(ST_NO_MEMORY);
        store->rooted = true;
    }
    return 0;
}

// The shape a loop of this orientation (1 or -1) goes into: the current one, or that of a new
// array of the form when the orientation changes.
int32_t shape_for(loop_store_t* store, int32_t orientation, lshape_t** out) {
    if (orientation != store->previous) {
        const int32_t polarity = orientation > 0 ? ARR_POLARITY_DARK : ARR_POLARITY_CLEAR;
        arr_t* array = nullptr;
        if (int32_t status = arr_new_form(store->layer, nullptr, polarity, store->form, &array))
            return status;
        store->shape = array->shape;
        store->previous = orientation;
    }
    *out = store->shape;
    return 0;
}

int32_t store_one(loop_store_t* store, loop_t* loop, bool flagged) {
    if (int32_t status = root(store))
        return status;
    const int32_t orientation = store_orientation(loop, flagged);
    if (orientation == 0)
        return 0;
    lshape_t* shape = nullptr;
    if (int32_t status = shape_for(store, orientation, &shape))
        return status;
    return lshape_add_loop_region_as(shape, loop, orientation, nullptr);
}

// The pack's next loop stored from its vertices when it is packed and its flags tell its
// orientation or that it was removed: true then, with the store's status in *status and the
// loop passed. Otherwise false, the loop left for lpack_next.
bool store_packed_as_is(loop_store_t* store, lpack_t* packed, int32_t* status) {
    const lpack_loop_t* rec = lpack_peek_packed(packed);
    if (!rec)
        return false;
    const bool removed = (rec->loop_flags & LOOP_REMOVED) != 0;
    const int32_t orientation = loop_flags_orientation(rec->loop_flags);
    if (!removed && orientation == 0)
        return false;
    lshape_t* shape = nullptr;
    *status = root(store);
    if (*status == 0 && !removed)
        *status = shape_for(store, orientation, &shape);
    if (*status == 0 && !removed)
        *status = lshape_add_packed_region_as(shape, packed, rec, orientation, nullptr);
    lpack_skip(packed);
    return true;
}

// The list's loops stored, each released once stored when `release` is set; oriented by their
// flags where `flagged` (store_orientation).
int32_t store_list(loop_store_t* store, loops_t* loops, bool release, bool flagged) {
    for (loop_t* loop = loops->head, *next = nullptr; loop; loop = next) {
        next = loop->next;
        const int32_t status = store_one(store, loop, flagged);
        if (release)
            (void)loops_drop(loops, loop); // a loop of the list
        if (status)
            return status;
    }
    return 0;
}

// The pack's next loop stored: from its vertices where its flags allow (store_packed_as_is),
// unpacked otherwise.
int32_t store_next(loop_store_t* store, lpack_t* packed) {
    if (int32_t status = 0; store_packed_as_is(store, packed, &status))
        return status;
    loops_t one{};
    if (int32_t status = lpack_next(packed, &one))
        return status;
    return store_list(store, &one, true, true);
}

// ---- a large pack's encodings made on several threads ------------------------------------

// Loops a pack must hold, at least, for its encodings to be shared with helper threads: below,
// starting them costs more than the encoding of a few loops.
constexpr size_t SHARED_STORE_LOOPS = 256;
// Helper threads beside the calling one, at most: the encoding reads the pack and writes each
// loop's own item, so nothing but the processors bounds it; a board's store took 2 to 8 ms.
constexpr int32_t MAX_STORE_HELPERS = 3;
// A loop of this many vertices or more, stored in order, is encoded in stretches on the run's
// threads (ipath_stretches_t), a few a thread, at least STORE_STRETCH_LEAST vertices each: whole,
// a pour's own outline (carte_test B_Cu: 13 884 vertices, 0.23-0.37 ms) held one thread while
// the others had no loop left.
constexpr int32_t STORE_STRETCH_VERTICES = 8192;
constexpr size_t STORE_STRETCHES_PER_THREAD = 2;
constexpr size_t STORE_STRETCH_LEAST = 1024;

// One loop of a run: the orientation it is stored by (0: not encoded ahead, the serial store
// takes it) and its encoding.
struct encoded_loop_t {
    int32_t orientation = 0;
    int32_t status = 0;
    gitem_t item{};
    box_t box{};
    bool boxed = false;
    std::unique_ptr<ipath_stretches_t> stretches; // a long loop's, joined once all are written
};

// The run's work: each long loop's stretches first (loop, stretch), then every loop.
struct run_work_t {
    std::vector<std::pair<size_t, size_t>> stretches;
    std::atomic<size_t> next{0};
};

// The orientation a packed loop is encoded ahead by: its flags' (1 or -1), or 0 for a loop held
// as it is, removed or without one.
int32_t ahead_orientation(const lpack_loop_t& rec) {
    if (rec.held || (rec.loop_flags & LOOP_REMOVED) != 0)
        return 0;
    return loop_flags_orientation(rec.loop_flags);
}

// The next run of the pack's loops, from the next one on, with the orientations they are
// encoded ahead by.
void next_run(const lpack_t* packed, std::vector<encoded_loop_t>* run) {
    run->clear();
    size_t vertices = 0;
    for (size_t k = packed->next; k < packed->loops.size(); ++k) {
        const lpack_loop_t& rec = packed->loops[k];
        vertices += static_cast<size_t>(rec.count);
        if (!run->empty() && vertices > LAYER_STORE_RUN_VERTICES)
            break;
        encoded_loop_t loop;
        loop.orientation = ahead_orientation(rec);
        run->push_back(std::move(loop));
    }
}

// The run's long loops stored in order cut into stretches for `threads` threads.
void cut_long_loops(const lpack_t* packed, std::vector<encoded_loop_t>* run, size_t threads,
                    run_work_t* work) {
    for (size_t k = 0; k < run->size(); ++k) {
        encoded_loop_t& e = (*run)[k];
        const lpack_loop_t& rec = packed->loops[packed->next + k];
        if (e.orientation <= 0 || rec.count < STORE_STRETCH_VERTICES)
            continue;
        e.stretches = std::make_unique<ipath_stretches_t>(
            packed, &rec, threads * STORE_STRETCHES_PER_THREAD, STORE_STRETCH_LEAST);
        for (size_t j = 0; j < e.stretches->count(); ++j)
            work->stretches.emplace_back(k, j);
    }
}

// Encodings of the run made by one thread: the next stretch or loop not yet taken, until none
// is left.
void encode_some(const lpack_t* packed, std::vector<encoded_loop_t>* run, run_work_t* work) {
    const size_t stretches = work->stretches.size();
    for (size_t t = work->next.fetch_add(1); t < stretches + run->size();
         t = work->next.fetch_add(1)) {
        if (t < stretches) {
            const auto [k, j] = work->stretches[t];
            (*run)[k].stretches->write(j);
            continue;
        }
        const size_t k = t - stretches;
        encoded_loop_t& e = (*run)[k];
        if (e.orientation != 0 && !e.stretches)
            e.status = gitem_from_packed_boxed(&e.item, packed, &packed->loops[packed->next + k],
                                               e.orientation < 0, &e.box, &e.boxed);
    }
}

// The long loops' stretches, all written, joined into their items.
void join_long_loops(std::vector<encoded_loop_t>* run) {
    for (encoded_loop_t& e : *run)
        if (e.stretches) {
            e.status = gitem_from_stretches(&e.item, e.stretches.get(), &e.box, &e.boxed);
            e.stretches.reset();
        }
}

// The first failure a helper held (shared_work_run) raised again on the calling thread, as if it
// had met it there; the loop's status is what the store acts on.
void raise_first_held(const std::vector<int32_t>& held) {
    for (const int32_t code : held)
        if (code != 0) {
            if (code == ST_NO_MEMORY)
                mem_ok_clear();
            (void)err_raise(code);
            return;
        }
}

// The encodings of a run of the pack's loops from the next one on, made on `helpers` threads
// and the calling one, each loop (a long one's stretches first) by the first thread free. A failure
// on a helper is held there and raised again here, as if the calling thread had met it. The helpers
// are the process's kept threads: the command that made the pack has just parked its own, and three
// fresh threads' starts and first pages took carte_test B_Cu's store 0.53-0.83 ms against 0.39-0.58
// ms.
void encode_run(const lpack_t* packed, std::vector<encoded_loop_t>* run, size_t helpers) {
    run_work_t work;
    cut_long_loops(packed, run, helpers + 1, &work);
    const std::vector<int32_t> held = shared_work_run(helpers, [packed, run, &work] {
        encode_some(packed, run, &work);
        return 0;
    });
    join_long_loops(run);
    raise_first_held(held);
}

// A run encoded ahead stored in the pack's order, each loop passed; the loops not encoded
// ahead go through the serial store. On a failure the run's encodings not yet stored are
// released.
int32_t store_run(loop_store_t* store, lpack_t* packed, std::vector<encoded_loop_t>* run) {
    int32_t status = 0;
    size_t k = 0;
    for (; status == 0 && k < run->size(); ++k) {
        encoded_loop_t& e = (*run)[k];
        if (e.orientation == 0) {
            status = store_next(store, packed);
            continue;
        }
        (void)lpack_peek_packed(packed); // the blocks before it given back
        lshape_t* shape = nullptr;
        status = root(store);
        if (status == 0)
            status = shape_for(store, e.orientation, &shape);
        if (status == 0)
            status = e.status;
        if (status == 0)
            status = lshape_add_encoded_region(shape, &e.item, e.boxed ? &e.box : nullptr, nullptr);
        gitem_clear(&e.item); // what a failure left
        lpack_skip(packed);
    }
    for (; k < run->size(); ++k)
        gitem_clear(&(*run)[k].item);
    return status;
}

// Helper threads for the encodings of this pack: none for a small one (shared_work_helpers
// says when else).
size_t store_helpers(const lpack_t* packed) {
    return lpack_left(packed) < SHARED_STORE_LOOPS ? 0 : shared_work_helpers(MAX_STORE_HELPERS);
}

// ---- a long list's loops encoded on several threads ---------------------------------------

// One loop of a list encoded ahead: the orientation it is stored by (0: left out) and its
// encoding.
struct whole_loop_t {
    loop_t* loop = nullptr;
    int32_t orientation = 0;
    int32_t status = 0;
    gitem_t item{};
    box_t box{};
    bool boxed = false;
};

// The run's loops oriented and encoded by one thread: the next one not yet taken, until none is
// left. Where the store releases them, each loop's segments go as soon as it is encoded, on the
// thread that read them: freeing a board's fitted loops one by one had taken most of the
// calling thread's store.
void encode_whole_some(std::vector<whole_loop_t>* run, bool flagged, bool release,
                       std::atomic<size_t>* next) {
    for (size_t k = next->fetch_add(1); k < run->size(); k = next->fetch_add(1)) {
        whole_loop_t& e = (*run)[k];
        e.orientation = store_orientation(e.loop, flagged);
        if (e.orientation != 0)
            e.status = gitem_from_loop_boxed(&e.item, e.loop, e.orientation < 0, &e.box, &e.boxed);
        if (release)
            (void)loop_clear(e.loop); // a loop of the list, never null
    }
}

// The list's next loops from `from` on, up to LAYER_STORE_RUN_VERTICES segments unless the first
// holds more.
void next_whole_run(loop_t* from, std::vector<whole_loop_t>* run) {
    run->clear();
    size_t segments = 0;
    for (loop_t* loop = from; loop; loop = loop->next) {
        segments += static_cast<size_t>(loop->count);
        if (!run->empty() && segments > LAYER_STORE_RUN_VERTICES)
            break;
        run->push_back(whole_loop_t{loop});
    }
}

// A run encoded ahead stored in the list's order, each loop released once stored when `release`
// is set; on a failure the run's encodings not yet stored are released, and with `release` the
// loops after it too (their segments went with their encoding).
int32_t store_whole_run(loop_store_t* store, loops_t* loops, std::vector<whole_loop_t>* run,
                        bool release) {
    int32_t status = 0;
    size_t k = 0;
    for (; status == 0 && k < run->size(); ++k) {
        whole_loop_t& e = (*run)[k];
        status = root(store);
        lshape_t* shape = nullptr;
        if (status == 0 && e.orientation != 0) {
            status = shape_for(store, e.orientation, &shape);
            if (status == 0)
                status = e.status;
            if (status == 0)
                status =
                    lshape_add_encoded_region(shape, &e.item, e.boxed ? &e.box : nullptr, nullptr);
        }
        gitem_clear(&e.item); // what a failure left
        if (release)
            (void)loops_drop(loops, e.loop); // a loop of the list
    }
    for (; k < run->size(); ++k) {
        gitem_clear(&(*run)[k].item);
        if (release)
            (void)loops_drop(loops, (*run)[k].loop); // a loop of the list
    }
    return status;
}

// The list's loops stored as store_list stores them, each run of them oriented and encoded on
// `helpers` threads and the calling one first. A failure on a helper is raised again here, as if
// the calling thread had met it.
int32_t store_list_shared(loop_store_t* store, loops_t* loops, bool release, bool flagged,
                          size_t helpers) {
    std::vector<whole_loop_t> run;
    for (loop_t* from = loops->head; from;) {
        next_whole_run(from, &run);
        from = run.back().loop->next;
        std::atomic<size_t> next{0};
        const std::vector<int32_t> held = shared_work_run(helpers, [&run, flagged, release, &next] {
            encode_whole_some(&run, flagged, release, &next);
            return 0;
        });
        raise_first_held(held);
        if (int32_t status = store_whole_run(store, loops, &run, release)) {
            while (release && loops->head) // the rest of the list, as its store would release it
                (void)loops_drop(loops, loops->head);
            return status;
        }
    }
    return 0;
}

// Helper threads for the store of a list's loops, as store_helpers counts them for a pack's.
size_t list_store_helpers(const loops_t* loops) {
    return static_cast<size_t>(loops->count) < SHARED_STORE_LOOPS
               ? 0
               : shared_work_helpers(MAX_STORE_HELPERS);
}

// The list's loops stored, on several threads where it is long.
int32_t store_list_of(loop_store_t* store, loops_t* loops, bool release, bool flagged) {
    if (const size_t helpers = list_store_helpers(loops))
        return store_list_shared(store, loops, release, flagged, helpers);
    return store_list(store, loops, release, flagged);
}

} // namespace

int32_t layer_store_loops(int32_t number, const arr_form_t* form, loops_t* loops) {
    loop_store_t store{nullptr, form};
    if (int32_t status = layer_get_or_new(number, &store.layer))
        return status;
    return loops ? store_list_of(&store, loops, false, false) : 0;
}

int32_t layer_store_packed(int32_t number, const arr_form_t* form, lpack_t* packed,
                           loops_t* loops) {
    loop_store_t store{nullptr, form};
    if (int32_t status = layer_get_or_new(number, &store.layer))
        return status;
    const size_t helpers = packed ? store_helpers(packed) : 0;
    std::vector<encoded_loop_t> run;
    while (packed && lpack_left(packed) > 0) {
        if (helpers == 0) {
            if (int32_t status = store_next(&store, packed))
                return status;
            continue;
        }
        next_run(packed, &run);
        encode_run(packed, &run, helpers);
        if (int32_t status = store_run(&store, packed, &run))
            return status;
    }
    return loops ? store_list_of(&store, loops, true, false) : 0;
}

int32_t layer_last_dark_array(layer_t* layer, arr_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!layer)
        return err_raise(ST_BAD_ARG);
    if (arr_t* found = last_dark_in(layer_root_group(layer))) {
        *out = found;
        return 0;
    }
    return layer_new_array(layer, out);
}

int32_t layer_is_empty(const layer_t* layer) {
    if (!layer)
        return 0;
    const arr_group_t* root = layer_root_group(layer);
    return root && layer->free_groups.count == 0 && !arr_group_first(root) &&
                   !lshape_first_live(&layer->shapes)
               ? 1
               : 0;
}
