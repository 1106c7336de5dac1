#include "app/commands/conversions/isolation_contour_command.h"

#include "Usrvcl/clear_type_dialog.h"
#include "Usrvcl/dialog_captions.h"
#include "Usrvcl/modal_runner.h"
#include "app/clearance_precheck.h"
#include "app/command_texts.h"
#include "app/contour_param_dialog.h"
#include "app/host_api/host_api.h"
#include "mware/contora_run_folder.h"
#include "mware/contour_completion.h"
#include "mware/contour_pass_import.h"
#include "mware/contour_pass_plan.h"
#include "mware/layer_of_type.h"
#include "mware/negative_range_frame.h"
#include "mware/process_tool_pens.h"
#include "mware/snapshot_refill.h"
#include "mware/story_deletion.h"
#include "mware/undo_transaction.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

constexpr int message_range = 1023;
constexpr int message_no_layer = 1024;
constexpr int message_negative_outline = 1086;
constexpr int message_nothing_to_convert = 1045;
constexpr int message_clear_top = 1046;
constexpr int message_clear_bottom = 1047;
constexpr int message_top_caption = 1048;
constexpr int message_bottom_caption = 1049;
constexpr int message_some_layers_empty = 1087;
constexpr mware::TCadLayerType tcOutlineOffset = 4;

} // namespace

IsolationContourCommand::IsolationContourCommand(const ConversionContext& services)
    : ConversionCommandFrame(services, mware::ContoraLogPath(), kIsolationTools) {
    log_ << "Contour Library Version = " << bridge_.engine_version << "\n";
}

void IsolationContourCommand::Run() {
    if (ShowDialog() && NegativeRange() && ReadDialogResults() && PrepareSources() && PreCheck() &&
        ConvertSides())
        Complete();
    gap_search_.reset();
}

// The contour dialog filled from the settings and shown modally.
bool IsolationContourCommand::ShowDialog() {
    conditions_ = mware::ReadContourSettings(*settings_);
    tool_numbers_.assign(conditions_.tool_indexes.begin(), conditions_.tool_indexes.end());
    if (conditions_.offset_only)
        bridge_.params[1].smooth = conditions_.smooth_process;

    TForm9& dialog = MakeDialog(tool_numbers_, "Form5Title4");
    dialog.Edit(1)->setText(QString::number(conditions_.repeat_number));
    dialog.Edit(2)->setText(QtText(FloatToStr(conditions_.overlap_percent)));
    dialog.FRangeMessage = Text(message_range);
    dialog.FNoLayerMessage = Text(message_no_layer);
    dialog.FNegativeOutlineMessage = Text(message_negative_outline);
    dialog.FContoure = &bridge_;

    dialog.CheckBox(1)->setChecked(true);
    const struct {
        int box;
        bool offered;
    } options[] = {{5, conditions_.post_narrow},
                   {6, conditions_.pre_narrow},
                   {7, conditions_.clearance_check}};
    for (const auto& option : options) {
        dialog.CheckBox(option.box)->setChecked(false);
        dialog.CheckBox(option.box)->setVisible(option.offered);
    }
    dialog.GroupBox3->setVisible(services_.context.settings.ContourDebugDetailDiagnosis != 0);
    dialog.CheckBox(8)->setChecked(conditions_.outer_only);
    return Usrvcl::RunModal(dialog) == QDialog::Accepted;
}

// The dialog's layer kinds into the document; with negative data the frame of the range.
bool IsolationContourCommand::NegativeRange() {
    TakeDialogLayerKinds();
    job_.options.offset_sign = 1.0;
    job_.frame.clear();
    if (!dialog_->CheckBox(3)->isChecked())
        return true;
    job_.options.offset_sign = -1.0;
    if (dialog_->RadioGroup1ItemIndex() == 0) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!services_.picks.PickRectangle(x1, y1, x2, y2))
            return false;
        job_.frame.push_back(mware::RectangleFramePath(x1, y1, x2, y2));
        return true;
    }
    if (dialog_->RadioGroup1ItemIndex() != 1)
        return false;
    return OutlineFrame();
}

// The frame from the board outline of the first outline layer: its drawing filled into closed
// loops (lines drawn one by one become the loop they bound) in an undo step that is taken back
// once the loops are read, so the outline layer keeps what it held. A pattern the fill could
// not close bounds nothing and stays out of the frame.
bool IsolationContourCommand::OutlineFrame() {
    int board = 0, layer = 0;
    if (!mware::FindLayerOfType(db_.Props(), tcOutlineOffset, board, layer))
        return false;
    services_.editing.DrawSelections(3, true);
    SetSelectAllObjectByLayerHandle(board, layer);
    {
        mware::UndoTransaction step(db_, mware::UndoTransaction::Purpose::taken_back);
        FillInSelectedGeoms();
    }
    services_.editing.DrawSelections(3, true);
    std::vector<cutils::TGeomStructure1> patterns;
    int elements = 0;
    const bool read = db_.GetLayerPatterns(board, layer, patterns, elements) && !patterns.empty();
    std::vector<cutils::TutilsPath> loops;
    for (const cutils::TGeomStructure1& entry : patterns)
        if (entry.third.closed)
            loops.push_back(entry.third);
    // The fill-in is taken back and cannot be redone.
    db_.DoUndo();
    db_.DropRedoSteps();
    if (!read)
        return false;
    job_.frame = mware::OutlineFramePaths(loops);
    return !job_.frame.empty();
}

// The dialog's answers into the run: flags, passes and their tools, the settings the next run
// starts from, and the clear-type choice for results already in the contour layers.
bool IsolationContourCommand::ReadDialogResults() {
    TForm9& dialog = *dialog_;
    job_.outer_only = dialog.CheckBox(8)->isChecked();
    settings_->WriteString(mware::contour_section, "Outer_only_check", job_.outer_only ? "1" : "0");
    lands_only_after_first_ = dialog.CheckBox(2)->isChecked();
    job_.options.post_narrow = dialog.CheckBox(5)->isChecked();
    job_.options.pre_narrow = dialog.CheckBox(6)->isChecked();
    clearance_check_ = dialog.CheckBox(7)->isChecked();
    for (int k = 0; k < 3; ++k)
        tool_numbers_[static_cast<std::size_t>(k)] = StrToIntDef(FieldText(dialog.Edit(3 + k)), 0);

    const int repeat = StrToInt(FieldText(dialog.Edit(1)));
    if (repeat <= 0)
        return false;
    settings_->WriteString(mware::contour_section, "REPEAT_NUMBER", std::to_string(repeat));

    const mware::TContourPassTools tools = {tool_numbers_[0], tool_numbers_[1], tool_numbers_[2]};
    for (int p = 1; p <= repeat; ++p)
        if (!ToolUsable(mware::ContourPassTool(tools, p)))
            return false;
    const double overlap_percent = StrToFloat(FieldText(dialog.Edit(2)));
    const mware::TContourPassPlanning planning =
        mware::PlanContourPasses(services_.context.conditions.Outlines, tools, repeat,
                                 job_.options.pre_narrow, overlap_percent);
    job_.plan = planning.plan;
    isolation_tool_diameter_ = planning.isolation_tool_diameter;
    settings_->WriteString(mware::contour_section, "OVERWRAP_VALUE", FloatToStr(overlap_percent));
    AskClearTypes();
    return true;
}

void IsolationContourCommand::AskClearTypes() {
    mware::TContourLayerHandles top, bottom;
    mware::FindContourLayers(db_.Props(), top, bottom);
    const auto ask = [&](const mware::TContourLayerHandles& target, int message) {
        if (!target.found || !db_.LayerHasPatterns(target.board_handle, target.layer_handle))
            return;
        TForm41 choice(nullptr);
        LoadDialogCaptions(choice, "Form41", services_.context.user.CaptionFile());
        choice.SetItemIndex(0);
        choice.RadioGroup1->setTitle(QtText(Text(message)));
        if (Usrvcl::RunModal(choice) == QDialog::Accepted)
            mware::DeletePatternsByStory(db_, target.board_handle, target.layer_handle,
                                         choice.ItemIndex());
    };
    // One question per copper layer, in board and layer order. The kinds are read first: an
    // answer deletes patterns, which refreshes the snapshot being walked.
    std::vector<mware::TCadLayerType> kinds;
    for (const mware::Prop_Board& board : db_.Props().boards)
        for (const mware::Prop_Layer& layer : board.layer_props)
            kinds.push_back(layer.layer_type);
    for (const mware::TCadLayerType kind : kinds) {
        if (kind == mware::tcEtchTop)
            ask(top, message_clear_top);
        else if (kind == mware::tcEtchBottom)
            ask(bottom, message_clear_bottom);
    }
}

bool IsolationContourCommand::PrepareSources() {
    ProvideToolPens(mware::ContourBoardHandles(db_.Props()));
    return mware::PrepareContourSides(db_, db_.Props(), lands_only_after_first_, sides_) ==
           mware::ContourSourceStatus::Ready;
}

// Nothing to convert ends the run; an empty copper layer of a board in use asks; then the
// engine's settings.
bool IsolationContourCommand::PreCheck() {
    if (sides_.layers_with_patterns == 0) {
        Show(message_nothing_to_convert, platform::MB_OK);
        return false;
    }
    if (sides_.empty_chosen_layers > 0 &&
        Show(message_some_layers_empty, platform::MB_YESNO) == platform::IDNO)
        return false;
    if (clearance_check_) {
        BeginGapSearch();
        if (!services_.window.ClearanceCheckBefore(sides_.layer_pairs, conditions_.clearance_limit,
                                                   isolation_tool_diameter_, gap_search_.get()))
            return false;
    }
    job_.engine = mware::ReadContourEngineSettings(*settings_);
    return true;
}

// The search of the copper's gaps narrower than the tool (the pre-check's and the report's), on
// its own threads from now on.
void IsolationContourCommand::BeginGapSearch() {
    gap_search_ = std::make_unique<mware::TClearanceSearchAhead>(
        db_, ClearanceLayerPairs(sides_.layer_pairs), conditions_.clearance_limit,
        isolation_tool_diameter_);
}

bool IsolationContourCommand::ConvertSides() {
    mware::TContourRunOptions& options = job_.options;
    options.offset_only = conditions_.offset_only;
    options.lands_only_after_first = lands_only_after_first_;
    options.smoothing_size = conditions_.smoothing_size;
    options.debug_labels = services_.context.settings.UseDebugToolbar == 1;
    job_.top_caption = Text(message_top_caption);
    job_.bottom_caption = Text(message_bottom_caption);
    // Begun while the first side loads into the engine, unless the pre-check began it.
    job_.beside_first_load = nullptr;
    if (!gap_search_)
        job_.beside_first_load = [this] { BeginGapSearch(); };
    return mware::RunOnWorkingSnapshot(db_, [&](mware::TProp_Cad& props) {
               return mware::RunIsolationContours(db_, props, bridge_, log_, sides_, job_);
           }) == mware::IsolationContourStatus::Done;
}

// The land steps on the converted sides, the window refreshed, the document marked changed and
// the tool numbers kept for the next run.
void IsolationContourCommand::Complete() {
    const std::string captions[2] = {job_.top_caption, job_.bottom_caption};
    mware::RunOnWorkingSnapshot(db_, [&](mware::TProp_Cad& props) {
        mware::ClipConvertedSides(db_, props, sides_, job_.options, captions);
    });
    RefreshWindow();
    // Gaps of the copper narrower than the tool got no path: the user is told how many.
    services_.window.ReportUnenteredGaps(sides_.layer_pairs, conditions_.clearance_limit,
                                         isolation_tool_diameter_, gap_search_.get());
    log_.close();
    std::array<int, 10> tools{};
    std::copy_n(tool_numbers_.begin(), tools.size(), tools.begin());
    settings_->Batch([&] { mware::WriteToolIndexes(*settings_, tools); });
}
