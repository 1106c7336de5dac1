#include "engine/base/progress.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool switched_off = false;
thread_local bool quiet_thread = false; // sig_quiet_thread

struct percent_log_t {
    bool on = false;
    int32_t last = 0;
};
percent_log_t percent_log;

bool active() {
    return !quiet_thread && sig_active(sig_state()) != 0;
}

void sig_log_print() {
    if (!percent_log.on)
        return;
    const int32_t value = sig_progress_get();
    if (value == percent_log.last)
        return;
    if (value % 10 == 0)
        std::printf(" ==== %3d %% end. ====\n", value);
    percent_log.last = value;
}

} // namespace

progress_t* sig_state() {
    static progress_t state = [] {
        progress_t s{};
        s.running = 1;
        return s;
    }();
    return &state;
}

void sig_host_init(sig_callback_t poll, sig_callback_t tick) {
    sig_reset();
    sig_set_poll(poll);
    sig_set_tick(tick);
    sig_set_max(100);
}

void sig_quiet_thread(int32_t on) {
    quiet_thread = on != 0;
}

int32_t sig_thread_quiet() {
    return quiet_thread ? 1 : 0;
}

int32_t sig_active(const progress_t* state) {
    if (switched_off)
        return 0;
    return state && state->suspended == 1 ? 0 : 1;
}

void sig_reset() {
    if (!active())
        return;
    progress_t* s = sig_state();
    s->suspended = 0;
    s->running = 1;
    s->poll_counter = 0;
    s->current = 0;
    s->steps = 0;
    s->range_end = 0;
    s->step = 0;
    s->cancel = 0;
    s->cancel_reasons = 0;
    percent_log.last = 0;
}

progress_t* sig_set_poll(sig_callback_t poll) {
    progress_t* s = sig_state();
    s->poll = poll;
    return s;
}

void sig_set_tick(sig_callback_t tick) {
    if (active())
        sig_state()->tick = tick;
}

void sig_set_notify(sig_notify_t notify) {
    sig_state()->notify = notify;
}

void sig_set_max(uint32_t max) {
    if (!active())
        return;
    progress_t* s = sig_state();
    s->max = max;
    s->current = 0;
    s->range_end = 0;
    s->steps = 0;
    s->step = 0;
}

void sig_set_poll_interval(uint32_t interval) {
    sig_state()->poll_interval = interval;
}
uint32_t sig_poll_interval() {
    return sig_state()->poll_interval;
}

void sig_suspend() {
    sig_state()->suspended = 1;
}
void sig_resume() {
    sig_state()->suspended = 0;
}
void sig_switch_off() {
    switched_off = true;
}
void sig_switch_on() {
    switched_off = false;
}

void sig_finish() {
    progress_t* s = sig_state();
    s->running = 0;
    if (s->poll)
        s->poll();
}

int32_t sig_is_running() {
    return sig_state()->running;
}

void sig_cancel_set(int32_t kind) {
    if (active())
        sig_state()->cancel = kind;
}

void sig_cancel_reason(uint32_t bits) {
    progress_t* s = sig_state();
    s->cancel = SIG_CANCEL;
    s->cancel_reasons |= bits;
}

int32_t sig_cancel_get() {
    return sig_state()->cancel;
}

int32_t sig_is_cancel_kind(int32_t kind) {
    if (!active())
        return 0;
    progress_t* s = sig_state();
    if (s->cancel == kind)
        return 1;
    if (s->poll_counter == 0 && s->poll)
        s->poll();
    if (++s->poll_counter > s->poll_interval)
        s->poll_counter = 0;
    return s->cancel != 0 && s->cancel == kind ? 1 : 0;
}

int32_t sig_is_cancel() {
    return sig_is_cancel_kind(SIG_CANCEL);
}

int32_t sig_check_cancel_kind(int32_t kind) {
    if (!active())
        return 0;
    progress_t* s = sig_state();
    if (s->poll)
        s->poll();
    return s->cancel != 0 && s->cancel == kind ? 1 : 0;
}

int32_t sig_begin_steps(uint32_t percent, uint32_t steps) {
    if (!active() || steps == 0)
        return 0;
    if (percent == 0 || percent > 100)
        return err_raise(ST_RANGE);
    progress_t* s = sig_state();
    if (s->current >= s->max)
        return 0;
    s->steps = steps;
    s->step = 0;
    s->range_start = s->current;
    s->range_end = (s->max - s->current) * percent / 100 + s->current;
    return 0;
}

namespace {

// The value a range reaches at its step t.
uint32_t step_target(const progress_t* s, uint32_t t) {
    const double span = static_cast<double>(s->range_end) - static_cast<double>(s->range_start);
    return static_cast<uint32_t>(s->range_start +
                                 std::trunc(span * t / static_cast<double>(s->steps)));
}

// How many of the next cancel checks, at most `limit`, poll no host: none without a poll
// callback, else those before the throttle's counter comes round to 0.
uint32_t checks_without_poll(const progress_t* s, uint32_t limit) {
    if (!s->poll)
        return limit;
    return s->poll_counter == 0 ? 0 : std::min(limit, s->poll_interval + 1 - s->poll_counter);
}

// No range under way (or no value left to gain): a step is only its cancel check.
bool steps_idle(const progress_t* s) {
    return s->current >= s->max || s->current >= s->range_end || s->step >= s->steps;
}

// How many of the next steps of a range under way, at most `limit`, do no more than count
// themselves: none polls the host, none is the range's last and none moves the value, so none
// ticks. A range of thousands of steps (a trace's rows) then costs a few checks a percent
// instead of one a step, with the same ticks and polls.
uint32_t quiet_steps(const progress_t* s, uint32_t limit) {
    uint32_t quiet = checks_without_poll(s, std::min(limit, s->steps - 1 - s->step));
    const double span = static_cast<double>(s->range_end) - static_cast<double>(s->range_start);
    if (quiet > 0 && span > 0) {
        // The last step whose value is still the current one, estimated, then set exactly.
        const double gained = static_cast<double>(s->current) - s->range_start + 1;
        const double estimate = std::ceil(gained * s->steps / span) - 1;
        auto last = static_cast<uint32_t>(std::clamp(estimate, double(s->step), double(s->steps)));
        while (last < s->steps && step_target(s, last + 1) <= s->current)
            ++last;
        while (last > s->step && step_target(s, last) > s->current)
            --last;
        quiet = std::min(quiet, last - s->step);
    }
    return quiet;
}

} // namespace

int32_t sig_step() {
    if (!active())
        return 0;
    if (sig_is_cancel_kind(SIG_CANCEL))
        return 1;
    progress_t* s = sig_state();
    if (s->current >= s->max || s->current >= s->range_end || s->step >= s->steps)
        return 0;
    ++s->step;
    const uint32_t target = step_target(s, s->step);
    // One tick per unit gained, the value advanced before each, so that a host reading the
    // progress inside its tick sees every value up to the target.
    while (s->current < target) {
        ++s->current;
        if (s->tick)
            s->tick();
    }
    if (s->step >= s->steps)
        sig_end_steps();
    return 0;
}

int32_t sig_steps(uint32_t n) {
    while (n > 0) {
        progress_t* s = sig_state();
        if (active() && s->cancel != SIG_CANCEL) {
            // Steps that would only count themselves and pass a cancel check without a poll.
            const bool idle = steps_idle(s);
            const uint32_t quiet = idle ? checks_without_poll(s, n) : quiet_steps(s, n);
            if (!idle)
                s->step += quiet;
            // The throttle's counter as that many checks leave it (it comes round to 0 after
            // poll_interval + 1 checks).
            const uint64_t round = uint64_t{s->poll_interval} + 1;
            s->poll_counter = static_cast<uint32_t>((s->poll_counter + uint64_t{quiet}) % round);
            n -= quiet;
            if (n == 0)
                return 0;
        }
        if (const int32_t result = sig_step())
            return result;
        --n;
    }
    return 0;
}

void sig_end_steps() {
    if (!active())
        return;
    progress_t* s = sig_state();
    while (s->current < s->range_end) {
        ++s->current;
        sig_step();
    }
}

int32_t sig_progress_get() {
    const progress_t* s = sig_state();
    if (s->scale > 0.1)
        return static_cast<int32_t>(std::trunc(s->current * s->scale / 100.0 + 0.5));
    return static_cast<int32_t>(s->current);
}

double sig_percent() {
    const progress_t* s = sig_state();
    return s->max ? s->current * 100.0 / s->max : 0.0;
}

void sig_set_scale(double scale) {
    if (scale >= 0.1 && scale < 100.0)
        sig_state()->scale = scale;
}

void sig_fold_scale() {
    progress_t* s = sig_state();
    s->current = static_cast<uint32_t>(std::trunc(s->current * s->scale / 100.0 + 0.5));
    s->scale = 0.0;
}

void sig_note_init(sig_note_t* note) {
    if (!note)
        return;
    note->code = -1;
    note->text = nullptr;
}

void sig_note_free(sig_note_t* note) {
    if (!note)
        return;
    mem_release(note->text);
    sig_note_init(note);
}

void sig_note_set_text(sig_note_t* note, const char* text) {
    if (!note)
        return;
    mem_release(note->text);
    note->text = str_dup(text);
}

int32_t sig_note_has_content(const sig_note_t* note) {
    return note && (note->code >= 0 || note->text) ? 1 : 0;
}

void sig_notify(const sig_note_t* note) {
    const progress_t* s = sig_state();
    if (s->notify)
        s->notify(note);
    if (s->poll)
        s->poll();
}

void sig_notify_text(const char* text) {
    sig_note_t note;
    sig_note_init(&note);
    sig_note_set_text(&note, text);
    sig_notify(&note);
    sig_note_free(&note);
}

void sig_log_start() {
    percent_log.last = 0;
    sig_set_max(100);
    sig_set_poll_interval(500);
    sig_reset();
    sig_set_tick(sig_log_print);
    percent_log.on = true;
}

void sig_log_finish() {
    const int32_t remaining = 100 - percent_log.last;
    for (int32_t i = 0; i < remaining; ++i)
        sig_log_print();
}
