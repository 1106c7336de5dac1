// Options of the sanitizer runtime for every test program, read by the runtime at start in a
// sanitizer build and unused otherwise.
//
// The leak check's tracking of dynamic thread-local blocks (those of modules loaded at run time,
// such as Qt's image and platform plug-ins) can read a stale block vector at the program's end
// and crash the leak check's tracer after every test has passed. Without that tracking the leak
// check still runs over the whole heap, the stacks and the static thread-local blocks.

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:intercept_tls_get_addr=0";
}
