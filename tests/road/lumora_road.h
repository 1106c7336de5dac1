#pragma once

// Lumora's road from a fresh shared data folder, in steps that several roads share: the
// captions the user reads in each language, the test board written into the work folder, its
// Gerber and drill files opened through the File menu and its file dialog, and the layer tree
// as the user sees it.

#include <QString>
#include <QStringList>

#include "road_home.h"
#include "road_program.h"
#include "support/two_layer_board.h"

namespace road {

// The menus' captions as the user reads them (mnemonic marks left out).
struct LumoraCaptions {
    QString file, import, load_gerber, load_drill, load_document, save_as;
    QString conversion, isolation, outline, auto_drill;
    QString conditions, drill_conditions;
    QString information, order_preview, short_segments;
    QString mode, machining, start_machining, manual_operation, line_settings;
    // Conversion > Hatching, and its dialog's choices of both sides and of the area inside the
    // board outline layer.
    QString hatching, hatch_both_sides, hatch_inside_outline;
};

LumoraCaptions LumoraCaptionsOf(const Language& language);

// The layer types offered in the conversion dialogs.
struct LumoraLayerTypes {
    QString copper_top, copper_bottom, board_outline;
};

LumoraLayerTypes LumoraLayerTypesOf(const Language& language);

// The main window.
inline const QString kLumoraWindow = "Form1";
// The machine line settings dialog.
inline const QString kLineSettingsWindow = "MachineLineSettings";

// Lumora started for the road, its main window shown.
class LumoraRoad {
public:
    LumoraRoad(RoadHome& home, const Language& language);

    RoadProgram& Program() { return lumora_; }
    const LumoraCaptions& Captions() const { return captions_; }
    const LumoraLayerTypes& Types() const { return types_; }
    const testing_support::TwoLayerBoard& Board() const { return board_; }

    // Writes the test board into the work folder.
    testing_support::BoardFiles WriteBoard(const testing_support::BoardFileOptions& options = {});
    // File > Import > Load Gerber with the files chosen in the file dialog, each file's format
    // dialog taken as it comes.
    bool LoadGerbers(const std::vector<std::string>& files);
    // File > Import > Load drill data with the file.
    bool LoadDrill(const std::string& file);
    // The board in: written, its copper and outline files loaded, then its drill file.
    bool LoadBoard(const testing_support::BoardFileOptions& options = {});
    const testing_support::BoardFiles& Files() const { return files_; }
    // Conversion > Isolation contours for both copper layers in that many passes.
    bool MakeIsolationContours(int passes);
    // The same up to the conversion's end, before the count of the gaps the tool could not
    // enter is told.
    bool ConvertIsolationContours(int passes);
    // Conversion > Board outline routing of the outline file, with holding gaps.
    bool MakeOutlineRouting();
    // Conditions > Drill conditions confirmed (a fresh document's drill board has no tools
    // before), then Conversion > Auto drill from the drill layer.
    bool MakeDrillHoles();
    // Conversion > Hatching of both sides inside the board outline layer with the fine tool
    // alone (tool 0), the medium and thick tools left out.
    bool MakeHatching();
    // Mode > the mode of that caption; true once the window's title names it.
    bool ChooseMode(const QString& caption);
    // Machining > Machine line settings...: the port typed into its box and taken with OK, until
    // the line's settings file in that folder names it.
    bool NameLinePort(const std::string& line_folder, const std::string& port);
    // The layer of that name made the current one in the tool bar's layer box.
    bool ChooseLayer(const QString& layer);

    // The texts of the layer tree, top to bottom ("name(count)").
    QStringList LayerTree();
    // The name a loaded file's layer has: the file's name.
    static QString LayerName(const std::string& file);
    // The counts the tree shows beside the items of that name, top to bottom (a board and its
    // one layer may share a name).
    std::vector<int> LayerCounts(const QString& name);
    // The count of the last item of that name (the layer where a board shares its name); -1
    // when there is none.
    int LayerCount(const QString& name);
    // The tree's items without their counts.
    QStringList LayerTreeNames();
    // The question whether to show the gaps the isolation tool could not enter, answered No.
    bool DeclineShowingUnenteredGaps();
    // Until the command that runs has ended: its progress window closed and the program
    // waiting for the user.
    bool WaitForCommandEnd();
    // In a conversion dialog's layer settings: the type of the layer named by the label.
    bool ChooseTypeBeside(const QString& dialog, const QString& label, const QString& type);

private:
    bool TakeFormatDialogs(std::vector<std::string> files);
    bool AcknowledgeLoading();

    RoadHome& home_;
    RoadProgram lumora_;
    LumoraCaptions captions_;
    LumoraLayerTypes types_;
    testing_support::TwoLayerBoard board_;
    testing_support::BoardFiles files_;
};

} // namespace road
