#pragma once

// Where the process-time estimate shows its working while it runs: an optional view that the
// program installs around a machining command (the process-time window of the dialog library
// in Lumora) and that the estimate fills as it goes. Without one the estimate shows nothing.

namespace mware {

class TProcessTimeView {
public:
    virtual ~TProcessTimeView() = default;
    // When a tool's paths are computed: its machining speed and the rapid speed, mm/s.
    virtual void Speeds(double machining, double rapid) = 0;
    // Per path: the pattern it machines, its place among the tool's paths, the time that
    // remains after it and its rapid and machining parts, seconds.
    virtual void Element(int pattern, int index, double remaining, double rapid,
                         double machining) = 0;
    // At the end: the whole estimate, seconds.
    virtual void Total(double seconds) = 0;
};

// The view in force (null: none); the caller keeps it alive while it is installed.
void SetProcessTimeView(TProcessTimeView* view);
TProcessTimeView* ProcessTimeView();

} // namespace mware
