#include "app/commands/narrow_path_command.h"

#include "Usrvcl/clear_type_dialog.h"
#include "Usrvcl/dialog_texts.h"
#include "Usrvcl/modal_runner.h"
#include "app/command_texts.h"
#include "app/commands/narrow_result_display.h"
#include "app/file_command_guards.h"
#include "app/narrow_params_dialog.h"
#include "app/view_overlays.h"
#include "mware/contour_sources.h"
#include "mware/narrow_debug_level.h"
#include "mware/narrow_line_search.h"
#include "mware/narrow_line_writer.h"
#include "mware/program_ini.h"
#include "mware/story_deletion.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

constexpr int message_bad_value = 1012;
constexpr int message_no_etch_or_tool = 1024;
constexpr int message_clear_top = 1046;
constexpr int message_clear_bottom = 1047;
constexpr int message_caption_file = 1067;
constexpr const char* kSection = "ContourInfo";

// The four numbers of the conversion (mm), with their keys and defaults.
struct NarrowPathParams {
    double tolerance = 0.05;
    double length = 0.0;
    double separate = 0.001;
    double cross = 0.1;
};

struct ParamKey {
    const char* key;
    double NarrowPathParams::*value;
};

// In the order the settings are read and written.
const ParamKey kParamKeys[] = {
    {"TRANSCOUNTOR_NARROW_TOLERANCE", &NarrowPathParams::tolerance},
    {"TRANSCOUNTOR_LONGER_LENGTH", &NarrowPathParams::length},
    {"TRANSCONTOUR_NARROW_SEPARATE_SAME_TH", &NarrowPathParams::separate},
    {"TRANSCONTOUR_NARROW_CROSS_SAME_TH", &NarrowPathParams::cross},
};

struct LayerRef {
    int board = 0;
    int layer = 0;
    bool found() const { return board != 0 && layer != 0; }
};

// At debug level 2 the edges the search examines are traced on the view in exclusive-or.
class ViewTraceSink : public mware::TNarrowTraceSink {
public:
    ViewTraceSink(const CommandContext& context, CommandEditing& editing)
        : context_(context), editing_(editing) {
        mware::set_narrow_trace_sink(this);
    }
    ~ViewTraceSink() override { mware::set_narrow_trace_sink(nullptr); }
    ViewTraceSink(const ViewTraceSink&) = delete;
    ViewTraceSink& operator=(const ViewTraceSink&) = delete;

    void line(double x1, double y1, double x2, double y2) override {
        Usrvcl::TAPCadBox& box = context_.view.Box();
        view::DrawNarrowXorLine(&box, box.Canvas(), context_.database, x1, y1, x2, y2);
        editing_.ShowViewChanges();
    }
    void arc(double cx, double cy, double radius, double start, double end) override {
        Usrvcl::TAPCadBox& box = context_.view.Box();
        view::DrawNarrowXorArc(&box, box.Canvas(), context_.database, cx, cy, radius, start, end);
        editing_.ShowViewChanges();
    }

private:
    const CommandContext& context_;
    CommandEditing& editing_;
};

// One run of the conversion: its numbers, tools and the layers it works on.
class NarrowConversionRun {
public:
    NarrowConversionRun(const CommandContext& context, CommandEditing& editing)
        : context_(context), editing_(editing) {}

    void Run() {
        ReadParams();
        if (!AskParams())
            return;
        FindTargets();
        CollectWork();
        ViewTraceSink traces(context_, editing_);
        for (const auto& [source, target] : work_)
            for (int tool : tools_)
                AddToolLines(source, target, tool);
        for (const ParamKey& p : kParamKeys)
            mware::WriteIniValue(kSection, p.key, FloatToStr(params_.*p.value));
    }

private:
    void ReadParams() {
        for (const ParamKey& p : kParamKeys)
            mware::GetIniValueDouble(kSection, p.key, params_.*p.value);
        mware::set_narrow_debug_level(0);
        mware::LoadNarrowDebugLevel();
    }

    // The dialog works on a copy of the snapshot, so that a cancel leaves the window's as it
    // was; after Done the copy is the snapshot and its layer types are applied.
    bool AskParams() {
        const double ratio = DisplayUnitRatio(context_.view);
        mware::TProp_Cad props = context_.database.Props();
        TForm27 dialog(nullptr);
        if (!dialog.LoadCaptions(context_.user.CaptionFile()))
            Show(message_caption_file);
        for (std::size_t code = 0; code < dialog.FLayerTypeNames.size(); ++code)
            dialog.FLayerTypeNames[code] = context_.user.CaptionText(Usrvcl::layer_type_keys[code],
                                                                     Usrvcl::layer_type_keys[code]);
        dialog.FNegativeMessage = Text(message_bad_value);
        dialog.FNoEtchMessage = dialog.FNoToolMessage = Text(message_no_etch_or_tool);
        dialog.FProps = &props;
        const std::vector<double>& table = context_.conditions.Outlines;
        for (std::size_t i = 0; i < table.size(); ++i) {
            dialog.FTools.emplace_back(static_cast<int>(i), FloatToStr(table[i] / ratio));
            dialog.FInitialToolFlags.emplace_back(0, false);
        }
        QLineEdit* const fields[4] = {dialog.LabeledEdit2, dialog.LabeledEdit4, dialog.LabeledEdit1,
                                      dialog.LabeledEdit3};
        for (std::size_t i = 0; i < 4; ++i)
            fields[i]->setText(QtText(FloatToStr(params_.*kParamKeys[i].value / ratio)));
        dialog.ShowThresholds(mware::narrow_debug_level() != 0);
        if (dialog.ShowModal() != 1)
            return false;

        context_.database.ReplaceProps(props);
        for (std::size_t i = 0; i < dialog.FToolFlags.size(); ++i)
            if (dialog.FToolFlags[i].second)
                tools_.push_back(static_cast<int>(i));
        for (std::size_t i = 0; i < 4; ++i)
            params_.*kParamKeys[i].value = StrToFloat(FieldText(fields[i])) * ratio;
        return true;
    }

    // The last contour layer of each side receives that side's lines.
    void FindTargets() {
        for (const mware::Prop_Board& board : context_.database.Props().boards)
            for (const mware::Prop_Layer& layer : board.layer_props) {
                if (layer.layer_type == mware::tcProcsTop)
                    top_ = {board.handle, layer.handle};
                else if (layer.layer_type == mware::tcProcsBottom)
                    bottom_ = {board.handle, layer.handle};
            }
    }

    // The copper layers with the contour layer of their side; a side without one has nowhere
    // for its lines and is passed over.
    void CollectWork() {
        // A copy: the clear-type choice deletes patterns, which refills the snapshot.
        const std::vector<mware::Prop_Board> boards = context_.database.Props().boards;
        for (const mware::Prop_Board& board : boards)
            for (const mware::Prop_Layer& layer : board.layer_props) {
                const bool top = layer.layer_type == mware::tcEtchTop;
                if (!top && layer.layer_type != mware::tcEtchBottom)
                    continue;
                const LayerRef target = top ? top_ : bottom_;
                if (!target.found())
                    continue;
                AskClearType(target, top ? message_clear_top : message_clear_bottom);
                work_.push_back({{board.handle, layer.handle}, target});
            }
    }

    // Earlier patterns of the target go as the user chooses, before the lines are added.
    void AskClearType(const LayerRef& target, int message) {
        if (!context_.database.LayerHasPatterns(target.board, target.layer))
            return;
        TForm41 choice(nullptr);
        choice.SetItemIndex(0);
        if (!context_.user.CaptionFile().empty())
            LoadDialogCaptionsOrSay(choice);
        choice.RadioGroup1->setTitle(QtText(Text(message)));
        if (Usrvcl::RunModal(choice) != QDialog::Accepted)
            return;
        mware::DeletePatternsByStory(context_.database, target.board, target.layer,
                                     choice.ItemIndex());
        context_.view.RedrawView();
    }

    void LoadDialogCaptionsOrSay(TForm41& choice) {
        if (!LoadDialogLanguage(choice, "Form41", context_.user.CaptionFile(), nullptr))
            Show(message_caption_file);
    }

    void AddToolLines(LayerRef source, LayerRef target, int tool) {
        double d = context_.conditions.Outlines[static_cast<std::size_t>(tool)];
        std::vector<cutils::TutilsLine> lines;
        mware::FindNarrowPathLines(context_.database, source.board, source.layer, d,
                                   params_.tolerance, lines, context_.view.DisplayUnitIndex());
        int aperture = 0;
        if (mware::AddNarrowPathLines(context_.database, target.board, target.layer,
                                      params_.separate, params_.cross, d, lines, params_.length,
                                      aperture) == 0)
            return;
        context_.view.RedrawView();
        editing_.UpdateUndoRedoActions();
    }

    // A message of the table with an OK button, and a message's text (its number while the
    // table is not loaded).
    void Show(int message) { context_.user.AskTableMessage(message, platform::MB_OK); }
    std::string Text(int message) const {
        const std::string text = context_.user.MessageOf(message);
        return text.empty() ? std::to_string(message) : text;
    }

    const CommandContext& context_;
    CommandEditing& editing_;
    NarrowPathParams params_;
    std::vector<int> tools_;
    LayerRef top_, bottom_;
    std::vector<std::pair<LayerRef, LayerRef>> work_;
};

} // namespace

void NarrowPathConversion::TransNarrowExecute() {
    TRunningGuard running(actions_.Get("TransNarrow"));
    if (!running)
        return;
    Application->ProcessMessages();
    NarrowConversionRun run(context_, editing_);
    run.Run();
}
