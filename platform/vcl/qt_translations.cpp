#include "platform/vcl/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>

#include "platform/interface_language.h"

namespace platform {

namespace {

// The catalogue of Qt's widgets, dialogs and buttons; the multimedia one names devices only.
constexpr const char* kQtCatalogue = "qtbase";
constexpr const char* kJapanese = "ja";
constexpr const char* kTranslatorName = "qxpath-qt-translations";

} // namespace

std::string qt_translations_folder() {
    if (const char* folder = std::getenv("QXPATH_QT_TRANSLATIONS"); folder && *folder)
        return folder;
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
}

bool install_qt_translations() {
    auto* application = QCoreApplication::instance();
    if (!application || !japanese_interface())
        return false;
    // One translator for the life of the application, installed once however often asked;
    // it is the application's child and goes with it.
    if (application->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(application);
    translator->setObjectName(kTranslatorName);
    if (!translator->load(QString::fromUtf8(kQtCatalogue) + "_" + kJapanese,
                          QString::fromStdString(qt_translations_folder()))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace platform
