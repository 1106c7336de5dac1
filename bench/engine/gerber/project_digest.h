#pragma once
/* The digest of the project file the engine would save now (project_digest.cpp): 0 and *out set,
 * or 1 when it cannot be saved. */
#ifdef __cplusplus
extern "C" {
#endif
int bench_project_digest(unsigned long long* out);
#ifdef __cplusplus
}
#endif
