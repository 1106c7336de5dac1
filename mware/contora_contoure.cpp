/*
 * Drives an outlining engine through its function table: a Gerber file is loaded into an engine
 * layer, up to three passes outline one layer into another, and a layer is saved again. The
 * constructor starts the engine and fills the parameter sets with its defaults; later calls turn a
 * set into fresh engine records. Load, outline and save answer 0 on success and 1, 2 and 3 on
 * failure, a missing engine included. The engine's callbacks are given no object, so they find it
 * through Current.
 */
#include "mware/contora_contoure.h"

#include "mware/contora_messages.h"
#include "platform/user_services.h"

namespace mware {

// The object the callbacks work on: the one constructed last, until it is destroyed.
ContoraContoure* ContoraContoure::Current = nullptr;

namespace {

// Gives a result list back to the engine when it goes out of scope.
class ResultList {
public:
    explicit ResultList(const ContoraEngineApi& engine) : engine_(engine) {}
    // Runs on every way out of the calling method, so the items are to be read while this object
    // lives.
    ~ResultList() { engine_.error_term(&list); }
    ResultList(const ResultList&) = delete;
    ResultList& operator=(const ResultList&) = delete;

    // A positive count without items is empty too; first() may be called only when this is false.
    bool empty() const { return list.count <= 0 || !list.items; }
    const plexam_result_item_t& first() const { return list.items[0]; }

    plexam_result_t list{};

private:
    const ContoraEngineApi& engine_;
};

// A null text becomes an empty string, since std::string must not be built from null.
std::string item_text(const plexam_result_item_t& item) {
    return item.text ? item.text : "";
}

// Source and target layers of each pass when its texts are no numbers.
constexpr int kDefaultSource[3] = {1, 2, 3};
// Each default target is the next pass's default source (1 to 2, 2 to 3, 3 to 4), so the passes
// chain without any layer texts.
constexpr int kDefaultTarget[3] = {2, 3, 4};
constexpr int kPassMessage[3] = {kContoraPass1Failed, kContoraPass2Failed, kContoraPass3Failed};

} // namespace

ContoraContoure::ContoraContoure() {
    engine_ = contora_engine(load_error_);
    if (!engine_) {
        ContoraShowError(ContoraMessageText(kContoraEngineMissing) + "\n" + load_error_);
        Current = this;
        return;
    }
    engine_->init();

    plexam_offset_t offset{};
    plexam_outline_t outline{};
    engine_->offset_init(&offset);
    engine_->outline_init(&outline);
    plexam_format_t format{};
    engine_->format_init(&format);
    // Every set starts from the same engine defaults, so a set the caller leaves alone is still
    // filled.
    for (contora_cont_params& set : params) {
        RecordsToParams(outline, offset, set);
        FormatToParams(format, set);
    }

    // Both callbacks are in place before signal_init receives the record.
    signal.poll = &ContoraContoure::ContoraPoll;
    signal.tick = &ContoraContoure::ContoraTick;
    engine_->signal_init(&signal);
    engine_version = engine_->version();
    Current = this;
}

ContoraContoure::~ContoraContoure() {
    // Matches the init of the constructor, which is skipped when no engine was found.
    if (engine_)
        engine_->terminate();
    // A later object may have taken Current over; it must keep it.
    if (Current == this)
        Current = nullptr;
}

int ContoraContoure::LoadGerber() {
    if (!engine_)
        return 1;
    const contora_cont_params& set = params[0];
    plexam_format_t format{};
    engine_->format_init(&format);
    ParamsToFormat(set, format);
    // Set after ParamsToFormat, so loading uses four integer and four decimal digits and '*'
    // whatever the set holds. SaveGerber keeps the set's own format.
    format.int_digits = 4;
    format.dec_digits = 4;
    format.eob = '*';

    const int layer = ContoraLayerNumber(set.layer_in, 1);
    engine_->layer_delete(layer);
    ResultList result(*engine_);
    const int status =
        engine_->load_gerber(layer, set.gerber_in.c_str(), nullptr, &format, &result.list);
    // Looked at before the status: an item means failure even when the status is 0, and only the
    // first one is shown.
    if (!result.empty()) {
        const plexam_result_item_t& item = result.first();
        ContoraShowError(ContoraMessageText(kContoraLoadSaveFailed) + "\n" +
                         ContoraMessageText(ResultMessageNumber(item.code)) + " : " +
                         std::to_string(item.count) + " : " + item_text(item));
        return 1;
    }
    if (status != 0) {
        ContoraShowError(ContoraMessageText(kContoraLoadSaveFailed) + "\n" + set.gerber_in);
        return 1;
    }
    return 0;
}

int ContoraContoure::OutlineExec1(std::ostream& log, std::vector<std::string>& log_lines) {
    return OutlineExec(0, log, log_lines);
}

int ContoraContoure::OutlineExec2(std::ostream& log, std::vector<std::string>& log_lines) {
    return OutlineExec(1, log, log_lines);
}

int ContoraContoure::OutlineExec3(std::ostream& log, std::vector<std::string>& log_lines) {
    return OutlineExec(2, log, log_lines);
}

// pass runs from 0 to 2 and picks the parameter set, the default layers and the failure message
// alike.
int ContoraContoure::OutlineExec(int pass, std::ostream& log, std::vector<std::string>& log_lines) {
    const contora_cont_params& set = params[static_cast<std::size_t>(pass)];
    if (!engine_)
        return 2;
    plexam_offset_t offset{};
    plexam_outline_t outline{};
    engine_->offset_init(&offset);
    engine_->outline_init(&outline);
    ParamsToRecords(set, outline, offset);
    const int source = ContoraLayerNumber(set.layer_in, kDefaultSource[pass]);
    int target = ContoraLayerNumber(set.layer_out, kDefaultTarget[pass]);

    LogParams(set, log_lines);
    // The parameters are written and flushed before the engine starts, so the log shows them even
    // if the run never returns. log_lines goes back to the caller empty.
    for (const std::string& line : log_lines)
        log << ' ' << line << '\n';
    log.flush();
    log_lines.clear();

    ResultList result(*engine_);
    const int status = engine_->outline_exec(source, &target, &offset, &outline, &result.list);
    if (!result.empty() || status != 0) {
        // A failing status without any item is reported as PLEXAM_RESULT_OTHER, message 5009.
        const int code = result.empty() ? PLEXAM_RESULT_OTHER : result.first().code;
        ContoraShowError(ContoraMessageText(kPassMessage[pass]) + "\n" +
                         ContoraMessageText(ResultMessageNumber(code)));
        return 2;
    }
    return 0;
}

int ContoraContoure::SaveGerber(int layer) {
    if (!engine_)
        return 3;
    const contora_cont_params& set = params[0];
    plexam_format_t format{};
    engine_->format_init(&format);
    ParamsToFormat(set, format);
    plexam_layer_info_t* info = nullptr;
    // The search is judged by the pointer, which stays null if no layer is found, and not by a
    // status.
    engine_->layer_search(layer, &info);
    if (!info) {
        ContoraShowError(ContoraMessageText(kContoraLoadSaveFailed));
        return 3;
    }
    // The engine reports a file it cannot create or write; the caller must not read an old
    // result in its place.
    if (engine_->save_gerber(layer, set.gerber_out.c_str(), &format) != 0) {
        ContoraShowError(ContoraMessageText(kContoraLoadSaveFailed) + "\n" + set.gerber_out);
        return 3;
    }
    return 0;
}

int ContoraContoure::DeleteEngineLayer(int layer) {
    if (engine_)
        engine_->layer_delete(layer);
    return 0;
}

// Answers 2 when the drawing is too large in either direction, 1 when it has to be moved by the
// shifts, and 0 when it fits where it is. For x from 1000 to 3000 the width of 2000 is allowed but
// 3000 lies beyond 2100, so shift_x is -2000 and the drawing then runs from -1000 to 1000.
int ContoraContoure::CheckExtents(double min_x, double min_y, double max_x, double max_y,
                                  double& shift_x, double& shift_y) {
    constexpr double kWindow = 4200.0;
    constexpr double kHalfWindow = 2100.0;
    shift_x = shift_y = 0.0;
    // Refused with both shifts still 0. Whatever passes fits the half window once centred.
    if (max_x - min_x > kWindow || max_y - min_y > kWindow)
        return 2;
    // The engine works in micrometre integers, so coordinates must stay within about 2147 mm of
    // the origin: a drawing that reaches beyond the half window is centred on the origin.
    auto shift = [&](double low, double high) {
        if (low < -kHalfWindow || high > kHalfWindow)
            return -(low + high) / 2.0;
        return 0.0;
    };
    shift_x = shift(min_x, max_x);
    shift_y = shift(min_y, max_y);
    // A needed shift is never 0: an axis centred on the origin and reaching beyond 2100 would be
    // wider than 4200 and was refused above.
    return shift_x != 0.0 || shift_y != 0.0 ? 1 : 0;
}

// Gives the message number for an engine result code; a code without a case of its own gives 5010.
int ContoraContoure::ResultMessageNumber(int code) {
    switch (code) {
    case PLEXAM_RESULT_FILE_MISSING:
        return 5000;
    case PLEXAM_RESULT_APERTURE_UNDEFINED:
        return 5001;
    case PLEXAM_RESULT_APERTURE_SQUARE_LINE:
        return 5003;
    case PLEXAM_RESULT_APERTURE_CANNOT_DRAW:
        return 5004;
    case PLEXAM_RESULT_REGION_OPEN:
        return 5005;
    case PLEXAM_RESULT_LAYER_MISSING:
        return 5006;
    case PLEXAM_RESULT_LAYER_EMPTY:
        return 5007;
    case PLEXAM_RESULT_LOOP_OUTPUT:
        return 5008;
    case PLEXAM_RESULT_OTHER:
        return 5009;
    default:
        return 5010;
    }
}

// Has no progress of its own to show, so it repeats the value the last tick stored.
void ContoraContoure::ContoraPoll() {
    // Keeps the windows alive (the Cancel button included) during a long engine call.
    if (Current && Current->progress_window && Current->poll_gate_.Due())
        Current->progress_window->progress_step(Current->last_progress_, "");
}

void ContoraContoure::ContoraTick() {
    if (!Current || !Current->engine_)
        return;
    // Stored even when the gate holds the drawing back, so the next poll shows the newest value.
    Current->last_progress_ = Current->engine_->signal_progress_get();
    // A tick comes with every percent; the bar is drawn at the gate's pace, and always at the
    // end, so that it never stops short of full.
    const bool full = Current->last_progress_ >= PLEXAM_PROGRESS_MAX;
    if (Current->progress_window && (Current->poll_gate_.Due() || full))
        Current->progress_window->progress_step(Current->last_progress_, "");
}

} // namespace mware
