// A command plug-in for the tests: each call appends "command parameter" to the file that
// QX_TEST_PLUGIN_LOG names.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) void AuxialDllFunctions(std::int32_t command,
                                                                          std::int32_t parameter) {
    const char* path = std::getenv("QX_TEST_PLUGIN_LOG");
    if (!path)
        return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%d %d\n", command, parameter);
        std::fclose(file);
    }
}
