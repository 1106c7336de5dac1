#pragma once

// The main program's bridge to the engine library. One bridge is one use of the engine: the
// constructor starts the engine and installs the progress callbacks, the destructor ends it.
// In between a caller loads a Gerber file into a numbered engine layer, runs up to three
// outline passes from layer to layer, saves a layer as a Gerber file and deletes layers. Each
// pass has its own parameter set; failures the engine reports reach the user as message boxes
// and come back as nonzero results.

#include "mware/contora_engine.h"
#include "mware/contora_params.h"
#include "platform/event_pump_gate.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
class UserServices;
}

namespace mware {

class ContoraContoure {
public:
    ContoraContoure();
    ~ContoraContoure();
    ContoraContoure(const ContoraContoure&) = delete;
    ContoraContoure& operator=(const ContoraContoure&) = delete;

    // False when the engine library could not be loaded (the user was told why); every
    // engine step then fails with its code.
    bool Ready() const { return engine_ != nullptr; }
    const std::string& LoadError() const { return load_error_; }

    // 0, or 1 after a failed load (reported).
    int LoadGerber();
    // 0, or 2 after a failed pass (reported). Lines the caller put into log_lines are written
    // before the pass's parameters; the list is emptied.
    int OutlineExec1(std::ostream& log, std::vector<std::string>& log_lines);
    int OutlineExec2(std::ostream& log, std::vector<std::string>& log_lines);
    int OutlineExec3(std::ostream& log, std::vector<std::string>& log_lines);
    // 0, or 3 when the layer does not exist or the file could not be written (reported).
    int SaveGerber(int layer);
    int DeleteEngineLayer(int layer);

    // 2 when the drawing is too large for the engine's working window (4200 mm), 1 when it
    // must be shifted (shift_x, shift_y to add to every coordinate: the drawing then lies
    // centred on the origin), 0 when it lies within 2100 mm of the origin as it is.
    static int CheckExtents(double min_x, double min_y, double max_x, double max_y, double& shift_x,
                            double& shift_y);
    static int ResultMessageNumber(int code);

    std::array<contora_cont_params, 3> params;
    std::string engine_version;
    // The service whose progress the engine's ticks move; set by the caller, who begins and
    // ends the progress. Not owned.
    platform::UserServices* progress_window = nullptr;
    plexam_signal_t signal{};

    // The most recently constructed bridge, through which the engine's callbacks find the
    // progress window.
    static ContoraContoure* Current;

private:
    int OutlineExec(int pass, std::ostream& log, std::vector<std::string>& log_lines);
    static void ContoraPoll();
    static void ContoraTick();

    const ContoraEngineApi* engine_ = nullptr;
    std::string load_error_;
    int last_progress_ = 0;
    // The engine polls at every cancel check and ticks at every percent; the windows get their
    // events, and the progress bar its value, at the gate's pace.
    platform::EventPumpGate poll_gate_;
};

} // namespace mware
