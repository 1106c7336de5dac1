#pragma once

// The cosines and sines of the grid angles k * step that the arc walk of arc.h visits, kept on
// each thread for the few steps it met last. The arcs of one circle share their step and their
// angles, and so do the arcs of every circle of one radius (the corners and ends of an outline
// grown by one distance): a table read costs far less than the sine and cosine computed again.
// Each entry is std::cos and std::sin of the same angle k * step, so the points are the ones
// computed directly, bit for bit.

#include <cstdint>

class grid_angles_t {
  public:
    // The table of `step` on this thread (made or reused), or null when a whole turn holds more
    // grid angles than a table keeps: the caller then computes them itself.
    static grid_angles_t* of(double step);

    // The step whose angles the table holds (0: unused; it changes when the table is given
    // up for another step).
    double step() const { return step_; }

    // cos(k * step) and sin(k * step), k from 0 to a whole turn.
    void at(int64_t k, double* c, double* s) {
        if (k >= 0 && k < size_ && entry_[k].round == round_) {
            *c = entry_[k].c;
            *s = entry_[k].s;
            return;
        }
        compute(k, c, s);
    }

  private:
    // The angle not yet in the table: computed, and kept where the table has room for it.
    void compute(int64_t k, double* c, double* s);

    friend struct grid_angle_tables_t;
    // One angle's cosine and sine, computed for the step of round `round` (0: none yet).
    struct entry_t {
        double c, s;
        uint64_t round;
    };
    double step_ = 0;         // 0: an unused table
    uint64_t used_ = 0;       // when it was last handed out, for the replacement of the oldest
    uint64_t round_ = 0;      // the round of its present step: entries of other rounds are stale
    int64_t size_ = 0;        // angles it has room for
    entry_t* entry_ = nullptr;
};
