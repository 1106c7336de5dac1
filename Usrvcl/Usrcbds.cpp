#include "Usrvcl/Usrcbds.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/vcl/application.h"
#include "platform/vcl/class_registry.h"

namespace Usrvcl {

TCustomClipboardViewer::TCustomClipboardViewer(TComponent* owner) : TComponent(owner) {
    // Without a Qt application there is no clipboard to watch; the viewer then stays silent.
    if (QGuiApplication::instance())
        connection_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                       [this] { DrawClipboard(); });
}

TCustomClipboardViewer::~TCustomClipboardViewer() {
    QObject::disconnect(connection_);
}

void TCustomClipboardViewer::DrawClipboard() {
    if (OnDrawClipboard)
        CallGuarded([this] { OnDrawClipboard(this); });
}

void Usrcbds::Register() {
    RegisterComponent<TClipboardViewer>("User", "TClipboardViewer");
}

} // namespace Usrvcl
