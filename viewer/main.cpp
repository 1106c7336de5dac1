// Oculon, the camera viewer: the live camera picture with its measuring marker, snapshots, and
// the answers to Lumora's snapshot requests.
//
//   oculon [--pictures DIR] [--help] [--version]
//
// With --pictures (or the settings' [VCapSource] PictureFolder) the picture comes from the JPEG
// files of a folder instead of a camera.

#include "platform/command_line_help.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/single_instance.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/qt_user_services.h"
#include "platform/vcl/ui_driver_hosting.h"
#include "viewer/capture/picture_folder_source.h"
#include "viewer/capture/qt_camera_source.h"
#include "viewer/oculon_window.h"
#include "viewer/viewer_settings.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

namespace {

const platform::ProgramHelp kOculonHelp{
    "oculon",
    {"", ""},
    {"Oculon, the camera viewer of QX Path: shows the camera of a PCB prototyping machine with "
     "its measuring marker and answers Lumora's snapshot requests with the holes it finds.",
     "Oculon は QX Path のカメラビューアーです。基板加工機のカメラの映像を計測マーカーとともに"
     "表示し、Lumora のスナップショット要求に見つけた穴で答えます。"},
    {{"--pictures",
      "DIR",
      {"show the JPEG pictures of the folder DIR instead of a camera",
       "カメラの代わりにフォルダー DIR の JPEG 画像を表示します"}}},
    {"Without --pictures, the folder named by PictureFolder in section VCapSource of the "
     "viewer's settings, else the camera, gives the picture.",
     "--pictures がないときは、ビューアーの設定のセクション VCapSource の PictureFolder が"
     "指定するフォルダー、なければカメラの映像を表示します。"}};

// The folder of picture files to show, or "" for the cameras.
std::string picture_folder(const QStringList& arguments) {
    const int at = arguments.indexOf("--pictures");
    if (at >= 0 && at + 1 < arguments.size())
        return arguments[at + 1].toStdString();
    try {
        return TMemIniFile(oculon::viewer_settings_path())
            .ReadString("VCapSource", "PictureFolder", "");
    } catch (const Exception&) {
        return {};
    }
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = platform::answer_help_or_version(argc, argv, kOculonHelp))
        return *answered;
    QApplication application(argc, argv);
    application.setApplicationName(oculon::OculonWindow::kCaption);
    platform::install_qt_user_services();
    StartUiDriverIfAsked();
    // The answer files and recordings go to the shared data folder; a first start makes it.
    platform::ensure_shared_data_folder();
    try {
        auto texts =
            std::make_shared<const oculon::ViewerTexts>(oculon::ViewerTexts::DefaultPath());
        const std::string folder = picture_folder(application.arguments());
        std::unique_ptr<oculon::VideoSource> source;
        if (folder.empty())
            source = std::make_unique<oculon::QtCameraSource>();
        else
            source = std::make_unique<oculon::PictureFolderSource>(folder);
        oculon::OculonWindow window(std::move(source), texts);
        window.show();
        // A runtime folder that is not private was told by the window itself.
        if (!window.Start() && !platform::runtime_folder().empty())
            std::fprintf(stderr, "oculon: another viewer answers the snapshot requests\n");
        return application.exec();
    } catch (const std::exception& error) {
        platform::user_services().message_box(error.what(), oculon::OculonWindow::kCaption,
                                              platform::MB_OK | platform::MB_ICONERROR);
        return 1;
    }
}
