#pragma once

// Allocation-fault injection for tests: while armed, the allocation after `n` more successful
// ones throws std::bad_alloc (once), as a full heap would. A test program that uses it links
// alloc_faults.cpp, which replaces the global operator new.

namespace alloc_faults {

void fail_after(long n);
// Disarms; true when an allocation failed while armed.
bool disarm();

} // namespace alloc_faults
