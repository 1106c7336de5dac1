#pragma once

// The dialog library of the main program. Each dialog is a family of plain functions that work
// on one hidden current instance: create, place, set its texts, show modal, read the results,
// delete. The show functions answer 1 for OK (or the first button) and 0 for a cancel.
//
// Scripted answers stand in for the user: while answers are queued, a show function takes the
// next one instead of opening a window, and records what it would have shown, so tests run
// without a display.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace dialogs {

// The decimal separator that the dialogs' number fields use.
void SetDecimalSeparator(char separator);
char DecimalSeparator();
// Brings the dialog that is open now to the front; false when none is.
bool BringUpActiveForm();

// Generic question: two texts, two buttons and a "do not ask again" check box.
void CreateGenericAskDialogBox(QWidget* owner);
void SetGenericAskDialogBoxCaption(const std::string& caption, const std::string& text1,
                                   const std::string& text2, const std::string& button1,
                                   const std::string& button2);
void SetLocationGenericAskDialogBox(int left, int top);
int ShowModalGenericAskDialogBox();
bool GetGenericAskDialogBoxCheckbox1();
void DeleteGenericAskDialogBox();

// Document description: three lines of text kept in a document's header.
void CreateDefineOriginalFileInfos(QWidget* owner);
void SetLocationDefineOriginalFileInfos(int left, int top);
// Takes the caption and the three labels from section "DefineOriginalFileInfos" of a caption
// file (keys Caption, Label1, Label2, Label3); false when the file cannot be read.
bool LoadLabelDefineOriginalFileInfos(const std::string& caption_file);
// The texts the dialog starts with.
void SetDefineOriginalFileInfos(const std::string& text1, const std::string& text2,
                                const std::string& text3);
int ShowModalDefineOriginalFileInfos();
void GetDefineOriginalFileInfos(std::string& text1, std::string& text2, std::string& text3);
void DeleteDefineOriginalFileInfos();

// Text input: one labelled line.
void CreateInputATextDialog(QWidget* owner);
void SetLocationInputATextDialog(int x, int y);
void SetInputATextDialogCaption(const std::string& label, const std::string& caption);
int ShowInputATextDialog();
void GetInputATextDialog(std::string& text);
void DeleteInputATextDialog();

// Layer choice: a label over a drop-down list of entries, kept in the order they were added.
// A scripted answer chooses the entry whose text is its first text.
void CreateDefineLayerSelectionComboBox(QWidget* owner);
void SetDefineLayerSelectionComboBoxLabel(const std::string& text);
void AddDefineLayerSelectionComboBox(const std::string& entry);
void SetLocationDefineLayerSelectionComboBox(int left, int top);
// 1 when an entry was chosen, 2 on cancel.
int ShowModalDefineLayerSelectionComboBox();
// The index of the chosen entry; -1 for none.
int GetDefineLayerSelectionComboBox();
void DeleteDefineLayerSelectionComboBox();

// Generic parameters: three labelled values and a grid of board rows (no boxes) and layer rows
// with two check columns.
void CreateDGeneDefineParamDialog(QWidget* owner);
void SetLocationDGeneDefineParamDialog(int left, int top);
// Takes the caption, the three labels and the two column headings from section
// "DGeneDefineParamDialog" of a caption file (keys Caption, Label1-Label3, Column1, Column2);
// false when the file cannot be read.
bool LoadLabelDGeneDefineParamDialog(const std::string& caption_file);
void SetDGeneDefineParamDialog(const std::string& text1, const std::string& text2,
                               const std::string& text3);
// Appends a board row (no check boxes) or a layer row to the grid.
void SetDGeneDefineParamDialogSGrid1_1(const std::string& board_name);
void AddDGeneDefineParamDialogSGrid1(const std::string& layer_name);
int ShowModalDGeneDefineParamDialog();
void GetDGeneDefineParamDialog(std::string& text1, std::string& text2, std::string& text3);
// The first and second check column of the grid row (rows numbered from 0, board rows
// included); false for a board row or a row that does not exist.
bool GetDGeneDefineParamDialog2(int row);
bool GetDGeneDefineParamDialog3(int row);
void DeleteDGeneDefineParamDialog();

// Narrow-path search: the lower and upper gap bound, a grid of board rows (level 0, no box)
// and layer rows (level 1) with one check column, and the choice between searching the
// checked layer and opening a result file. The caption text names the file choice, which the
// flag offers (1) or leaves out (0, the dialog only searches).
void CreateFindNarrowParamDefineDialog(QWidget* owner);
// Takes the caption, the two labels, the column heading and the search item from section
// "FindNarrowParamDefineDialog" (keys Caption, Label1, Label2, Column1, Item1); false when the
// file cannot be read.
bool LoadLabelFindNarrowParamDefineDialog(const std::string& caption_file);
void SetLocationFindNarrowParamDefineDialog(int left, int top);
void SetFindNarrowParamDefineDialog(const std::string& lower, const std::string& upper);
void SetFindNarrowParamDefineDialogCaption1(const std::string& text, int flag);
void AddFindNarrowParamDefineDialog(const std::string& name, int level, int checked);
// 1 when the user confirmed.
int ShowModalFindNarrowParamDefineDialog();
// 2 to search the checked layer, 1 to open a result file.
int GetFindNarrowParamDefineDialogResult();
// The check of the row (rows numbered from 0, board rows included); false for a board row.
bool GetFindNarrowParamDefineDialogBool(int row);
void GetFindNarrowParamDefineDialog(std::string& lower, std::string& upper);
void DeleteFindNarrowParamDefineDialog();

// Text of a figure: height, width, angle and the text, and one option.
void CreateAddTextDialog(QWidget* owner);
bool LoadLabelAddTextDialog(const std::string& caption_file);
void SetLocationAddTextDialog(int left, int top);
void SetAddTextDialogEdit(const std::string& height, const std::string& width,
                          const std::string& angle, const std::string& text);
void SetAddTextDialogCheckBox(bool on);
int ShowModalAddTextDialog();
void GetAddTextDialogEdit(std::string& height, std::string& width, std::string& angle,
                          std::string& text);
void GetAddTextDialogCheckBox(bool& on);
void DeleteAddTextDialog();

// Offset: count, first and further distance; inside and corner-arc flags.
void CreateDefineOffsetParams(QWidget* owner);
bool LoadLabelDefineOffsetParams(const std::string& caption_file);
void SetLocationDefineOffsetParams(int left, int top);
void SetDefineOffsetParamsEdit(const std::string& count, const std::string& distance1,
                               const std::string& distance2);
void SetDefineOffsetParamsParam(bool inside, bool corner_arc);
int ShowModalDefineOffsetParams();
void GetDefineOffsetParamsEdit(std::string& count, std::string& distance1, std::string& distance2);
void GetDefineOffsetParamsParam(bool& inside, bool& corner_arc);
void DeleteDefineOffsetParams();

// Area hatching: pitch and angle.
void CreateDefineAreaHatchingParams(QWidget* owner);
bool LoadLabelDefineAreaHatchingParams(const std::string& caption_file);
void SetDefineAreaHatchingParamsEdit(const std::string& pitch, const std::string& angle);
void SetLocationDefineAreaHatchingParams(int left, int top);
int ShowModalDefineAreaHatchingParams();
void GetDefineAreaHatchingParamsEdit(std::string& pitch, std::string& angle);
void DeleteDefineAreaHatchingParams();

// Grid: shown or hidden (radio item 0 or 1, captions given), major pitch, minor divisions and
// origin as texts, and whether the origin is kept (check 1) or picked afresh (0).
void CreateDefineGridInfoDialog(QWidget* owner);
bool LoadDefineGridInfoDialog(const std::string& caption_file);
void SetDefineGridInfoDialogCaption1(const std::string& shown, const std::string& hidden);
void SetDefineGridInfoDialogCheck1(int on);
void SetLocationDefineGridInfoDialog(int left, int top);
void SetDefineGridInfoDialogRadio1(int index);
void SetDefineGridInfoDialogEdit(const std::string& pitch, const std::string& divisions,
                                 const std::string& origin_x, const std::string& origin_y);
int ShowModalDefineGridInfoDialog();
int GetDefineGridInfoDialogRadio1();
void GetDefineGridInfoDialogEdit(std::string& pitch, std::string& divisions, std::string& origin_x,
                                 std::string& origin_y);
int GetDefineGridInfoDialogCheck1();
void DeleteDefineGridInfoDialog();

// Optimisation: two items to run, each offered when made visible.
void CreateDefineOptimizeItemDialog(QWidget* owner);
bool LoadLabelDefineOptimizeItemDialog(const std::string& caption_file);
void SetLocationDefineOptimizeItemDialog(int left, int top);
void SetVisibleDefineOptimizeItemDialogCheckbox(int item1, int item2);
int ShowModalDefineOptimizeItemDialog();
// Each flag: 1 when the item is chosen (a hidden item is never chosen).
void GetDefineOptimizeItemDialog(int& item1, int& item2);
void DeleteDefineOptimizeItemDialog();

// Text property: the font (a box of names) and the height and width.
void CreateDefineTextProperty(QWidget* owner);
bool LoadLabelDefineTextProperty(const std::string& caption_file);
void SetLocationDefineTextProperty(int left, int top);
void SetDefineTextPropertyCombobox(const std::string& name);
void SetDefineTextPropertyComboboxIndex(int index);
void SetDefineTextPropertyEdit(const std::string& height, const std::string& width);
int ShowModalDefineTextProperty();
void GetDefineTextPropertyEdit(std::string& height, std::string& width);
// The chosen name into name; its index (-1 none, name unchanged).
int GetDefineTextPropertyComboBox(std::string& name);
void DeleteDefineTextProperty();

// Font list: the names offered for texts, one per line; the stroke font's name always stays.
void CreateDefineFontList(QWidget* owner);
bool LoadLabelDefineFontList(const std::string& caption_file);
void SetDefineFontListFontNames(const std::string& name);
void SetDefineFontListVariable(const std::string& caption_file, const std::string& current_font,
                               const bool* japanese, const std::string& stroke_font);
void SetLocationDefineFontList(int left, int top);
int ShowModalDefineFontList();
int GetDefineFontListFontNamesSize();
// The name at *index; nothing for an index outside the list.
void GetDefineFontListFontName(const int* index, std::string& name);
void DeleteDefineFontList();

// Grouping mask: a list of lines (one per aperture) in which the user selects any number. A
// scripted answer's checks select the lines, in order.
void CreateDefineGroupingMask(QWidget* owner);
// The caption from section "DefineGroupingMask" of a caption file; false when it cannot be read.
bool LoadLabelDefineGroupingMask(const std::string& caption_file);
void SetLocationDefineGroupingMask(int left, int top);
void AddDefineGroupingMaskListbox(const std::string& line);
int ShowModalDefineGroupingMask();
int GetDefineGroupingMaskListboxCount();
// Whether the line at index was selected; false outside the list.
bool GetDefineGroupingMaskListboxSelectStatus(int index);
void DeleteDefineGroupingMask();

// Scripted answers -----------------------------------------------------------------------------

struct ScriptedAnswer {
    int result = 0;                 // 1 OK or first button, 0 cancel
    bool check_box = false;         // the generic question's check box
    std::vector<std::string> texts; // what the user typed, in field order
    // The members below have initialisers, so an answer may stop after the texts.
    std::vector<int> checks{};        // the check boxes of the other families, in order (-1 keeps)
    int choice = -1;                  // the radio item or name chosen (-1 keeps)
    std::vector<std::string> names{}; // the font list's names, when given
};

// What a show function showed (or would have shown) for a scripted answer.
struct ShownDialog {
    // the family's stem: "GenericAsk", "DGeneDefineParamDialog", "AddTextDialog" ...
    std::string family;
    std::string caption;
    std::vector<std::string> texts; // texts and labels in the dialog's order
    std::vector<std::string> rows;  // the grid's rows, board rows included
    int left = 0;
    int top = 0;
};

// The distance window of the measuring commands: three labelled values, shown without
// modality while the command goes on picking. Height 116 shows three rows, 89 two.
struct DistanceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
void CreateInforDistanceDialog(QWidget* owner);
void SetHeightInforDistanceDialog(int height);
void SetInforDistanceDialogCaption(const std::string& caption);
void SetInforDistanceDialogLabel(const std::string& label1, const std::string& label2,
                                 const std::string& label3);
void GetInforDistanceDialogSize(DistanceRect& rect);
void SetLocationInforDistanceDialog(int x, int y);
// True while the window is on the screen.
bool GetInforDistanceDialogStatus();
void BringFrontInforDistanceDialog();
void ShowInforDistanceDialog();
void SetInforDistanceDialogEdit(const std::string& text1, const std::string& text2,
                                const std::string& text3);
// The caption, the three labels and the three values as they stand (for their readers).
std::vector<std::string> InforDistanceDialogTexts();
void DeleteInforDistanceDialog();

// The process-time window of the machining command: the estimate's working, shown stay-on-top
// without modality. Times are shown "%5.2f" seconds, speeds "%5.2f" mm/s; the head time stays
// empty.
enum class ProcessTimeField {
    Pattern,
    Index,
    HeadTime,
    Rapid,
    Machining,
    MachiningSpeed,
    RapidSpeed,
    Remaining,
};
inline constexpr std::size_t kProcessTimeFields = 8;
void CreateProcessTimeDialog(QWidget* owner);
void SetLocationProcessTimeDialog(int left, int top);
void ShowProcessTimeDialog();
void SetProcessTimeDialogSpeeds(double machining, double rapid);
void SetProcessTimeDialogElement(int pattern, int index, double remaining, double rapid,
                                 double machining);
// The whole estimate in the remaining-time field, at the end.
void SetProcessTimeDialogTotal(double seconds);
// True while the window is on the screen.
bool GetProcessTimeDialogStatus();
// A value field as it stands (for its readers); empty without the window.
std::string ProcessTimeDialogText(ProcessTimeField field);
void DeleteProcessTimeDialog();

void QueueAnswer(const ScriptedAnswer& answer);
// The two check columns the next scripted answer of a dialog with a grid sets, in row order
// (generic parameters); rows beyond the list stay unchecked.
void QueueRowChecks(const std::vector<std::pair<bool, bool>>& checks);
const std::vector<ShownDialog>& ShownDialogs();
// Drops queued answers and the record of shown dialogs.
void ResetScript();
// While on, a show function with no queued answer opens no window either: it records what it
// would have shown and answers as cancelled, so a test never waits for a user.
void SetScriptedOnly(bool on);
// True while any family's instance exists (created and not yet deleted).
bool AnyDialogExists();

} // namespace dialogs
