// Draws one of the manual-operation dialogs with the captions of one language into a PNG file,
// for the pictures of the documentation:
//   manual_dialog_picture <dialog> <caption file> <message file> <png file>
// <dialog> is one of manual, type6, type14, height, toolcheck, surface. No machine is
// connected: the machine commands the dialogs send when shown fail and are reported on stderr.

#include "Utils/public_messages.h"
#include "app/height_adjust_dialog.h"
#include "app/manual_dialog_type14.h"
#include "app/manual_dialog_type6.h"
#include "app/surface_check_dialog.h"
#include "app/tool_check_dialog.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using DialogMaker = std::function<std::unique_ptr<QDialog>(const std::string& caption_file)>;

template <class Manual>
std::unique_ptr<QDialog> ManualDialog(const std::string& caption_file) {
    auto dialog = std::make_unique<Manual>(nullptr, 1);
    dialog->CaptionFile = caption_file;
    return dialog;
}

template <class Check>
std::unique_ptr<QDialog> CheckDialog(const std::string& caption_file) {
    return std::make_unique<Check>(nullptr, caption_file);
}

const std::map<std::string, DialogMaker>& Dialogs() {
    static const std::map<std::string, DialogMaker> dialogs = {
        {"manual", ManualDialog<TJqMLManualDlg>},     {"type6", ManualDialog<TJqMLManualDlg2>},
        {"type14", ManualDialog<TJqHLMManualDlg>},    {"height", CheckDialog<TJqZPoslDlg>},
        {"toolcheck", CheckDialog<TIDD_TOOLCHECK>},   {"surface", CheckDialog<TIDD_SurfaceCheck>}};
    return dialogs;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 5 || !Dialogs().count(argv[1])) {
        std::fprintf(stderr, "usage: manual_dialog_picture "
                             "manual|type6|type14|height|toolcheck|surface "
                             "<caption file> <message file> <png file>\n");
        return 2;
    }
    mware::TPublicMessages messages;
    messages.LoadDefinitionFile(argv[3]);
    mware::publish_messages(&messages);
    std::unique_ptr<QDialog> dialog = Dialogs().at(argv[1])(argv[2]);
    dialog->show();
    QApplication::processEvents();
    if (!dialog->grab().save(QString::fromLocal8Bit(argv[4]), "PNG")) {
        std::fprintf(stderr, "manual_dialog_picture: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
