// A library without the plug-in entry: the host must refuse to bind it.
extern "C" __attribute__((visibility("default"))) int SomethingElse() {
    return 0;
}
