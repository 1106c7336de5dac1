// The engine's Gerber reader and writer over drawings of a board's size: the input is a Gerber
// file, loaded into a layer and, when what it draws fits half a metre square, saved and loaded
// again. engine_gerber saves every drawing, and a stray far coordinate there makes an arc of
// kilometres that the writer draws as millions of chords and the second read takes back in, so a
// few such inputs cost most of its time; here every input is still read, and the writer and the
// second read see drawings whose size a board can have, many times as often.

#include "fuzz/engine_layers.h"

namespace {

// The largest side, in millimetres, of a drawing that is saved and read again.
constexpr double largest_side = 500.0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::engine_run engine;
    fuzz::load_input_layer(data, size);
    if (fuzz::drawing_within(1, largest_side))
        fuzz::save_and_load_again(1, 2);
    return 0;
}
