#pragma once

// Work begun ahead of its need, beside work a user waits for: its threads take only what the
// processors have to spare.

namespace platform {

// Makes the calling thread run only where a processor has nothing else to run (Linux
// SCHED_IDLE): a thread of normal priority that wakes takes its processor at once. A thread
// cannot come back from there without privileges, so this is for threads that end with their
// work (a helper started for it); their work must not be what the user waits on, or any wait on
// it must allow for a machine whose processors are all busy with other programs, where it
// advances slowly. False where the system refuses; the thread then runs as before.
bool run_in_background();

// Whether the calling thread runs so.
bool runs_in_background();

} // namespace platform
