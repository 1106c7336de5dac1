#pragma once

// "他ＣＡＤリスト" of the aperture tables: another CAD system's aperture or drill list read into
// a table the caller lays over its own. The user names the CAD system and the list kind in the
// kind chooser, or the readers are tried in turn until one reads the file.

#include <string>
#include <vector>

#include "Utils/aperture.h"

class QWidget;
class TDialogTexts;

struct TOtherCadListSource {
    QWidget* owner = nullptr;         // the kind chooser opens 20 pixels above and left of it
    std::string settings_folder;      // where "APL.ini" lies
    std::string caption_file;         // texts of the kind chooser
    std::string open_folder;          // where the file dialog starts
    const std::vector<std::string>* cad_names = nullptr; // the chooser's CAD systems
    bool ask_cad_kind = true;         // false: the readers are tried in turn
};

// Asks for a list file and reads it into `imported`. `aperture_list` says what kind of list is
// read without the chooser; a file that no aperture list reader takes turns it off for good,
// and drill lists are read from then on. `detected` is the CAD system the readers found, -1
// when the user named it. False, with its message shown, when nothing was read.
bool ChooseOtherCadList(const TOtherCadListSource& source, bool& aperture_list,
                        std::vector<cutils::TAperture>& imported, int& detected);

// The name of a found CAD system: the text of "RESULTCADNAME" + (kind + 1); empty for a kind
// without a name.
std::string DetectedCadName(const TDialogTexts& texts, int kind);
