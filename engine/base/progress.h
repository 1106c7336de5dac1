#pragma once

// Progress and cancel signalling of the engine's long commands.
//
// Commands mark their work out as step ranges: sig_begin_steps gives a range a share (in
// percent) of what is left of the whole, sig_step takes one step of it. Progress is counted up
// to `max` (100 once the host has called plexam_signal_init), and the host's tick callback is
// called once for every unit gained. Every cancel check calls the host's poll callback (or
// every poll_interval + 1-th check) so that the host can pump its events and request cancel.
// One process-wide state, the command's thread's: a helper thread that runs engine code which
// checks for cancel or takes steps (a merge inside the painting of items ahead of the walk) is
// made quiet (sig_quiet_thread), so that its calls do nothing and the host sees only the
// command's own thread.

#include <cstdint>

using sig_callback_t = void (*)();

// A note handed to the notify callback: a message code (-1 when none) and an owned text.
struct sig_note_t {
    int32_t code;
    char* text;
};

using sig_notify_t = void (*)(const sig_note_t* note);

enum : uint32_t { SIG_REASON_NO_MEMORY = 1 };
enum : int32_t { SIG_CANCEL = 1, SIG_CANCEL_OTHER = 2 };

struct progress_t {
    int32_t cancel;          // 0, or the kind of request (1 cancel)
    uint32_t cancel_reasons; // SIG_REASON_* bits
    sig_callback_t poll;
    sig_callback_t tick;
    sig_notify_t notify;
    int32_t suspended;
    int32_t running;
    uint32_t poll_counter;
    uint32_t poll_interval; // checks skipped between two polls
    uint32_t max;
    uint32_t current;
    uint32_t range_start;
    uint32_t range_end;
    uint32_t steps;
    uint32_t step;
    double scale; // above 0.1: the host sees current * scale / 100
};

progress_t* sig_state();
// What plexam_signal_init does: reset, install the host's callbacks, full scale 100.
void sig_host_init(sig_callback_t poll, sig_callback_t tick);
// 1: the calling thread's progress and cancel calls do nothing from now on (0: they count again).
void sig_quiet_thread(int32_t on);
// 1 while the calling thread is quiet (sig_quiet_thread).
int32_t sig_thread_quiet();
int32_t sig_active(const progress_t* state);

void sig_reset();
progress_t* sig_set_poll(sig_callback_t poll);
void sig_set_tick(sig_callback_t tick);
void sig_set_notify(sig_notify_t notify);
void sig_set_max(uint32_t max);
void sig_set_poll_interval(uint32_t interval);
uint32_t sig_poll_interval();

void sig_suspend();
void sig_resume();
void sig_switch_off();
void sig_switch_on();
// running 0, then poll.
void sig_finish();
int32_t sig_is_running();

void sig_cancel_set(int32_t kind);
// cancel = 1 and the reason bits set, whether active or not (out of memory).
void sig_cancel_reason(uint32_t bits);
int32_t sig_cancel_get();
// Throttled check: 1 when a cancel of that kind was requested.
int32_t sig_is_cancel_kind(int32_t kind);
int32_t sig_is_cancel();
// Unthrottled check: polls every time.
int32_t sig_check_cancel_kind(int32_t kind);

[[nodiscard]] int32_t sig_begin_steps(uint32_t percent, uint32_t steps);
int32_t sig_step();
int32_t sig_steps(uint32_t n);
void sig_end_steps();

int32_t sig_progress_get();
double sig_percent();
void sig_set_scale(double scale);
void sig_fold_scale();

void sig_note_init(sig_note_t* note);
void sig_note_free(sig_note_t* note);
void sig_note_set_text(sig_note_t* note, const char* text);
int32_t sig_note_has_content(const sig_note_t* note);
void sig_notify(const sig_note_t* note);
void sig_notify_text(const char* text);

// The engine's own percent log on standard output, for runs without a host: prints
// " ==== nn % end. ====" at every tenth percent.
void sig_log_start();
void sig_log_finish();
