#pragma once

// A non-visual component that reports every change of the clipboard's content. Each viewer
// hears every change on its own, so one viewer's failing handler or its destruction never
// keeps the others from being told.

#include <QMetaObject>

#include "platform/vcl/component.h"

namespace Usrvcl {

class TCustomClipboardViewer : public TComponent {
public:
    explicit TCustomClipboardViewer(TComponent* owner);
    ~TCustomClipboardViewer() override;

    // Fires OnDrawClipboard; an error in the handler goes to the application's error report.
    virtual void DrawClipboard();

    TNotifyEvent OnDrawClipboard;

private:
    QMetaObject::Connection connection_;
};

class TClipboardViewer : public TCustomClipboardViewer {
public:
    using TCustomClipboardViewer::TCustomClipboardViewer;
};

namespace Usrcbds {
// Puts TClipboardViewer on the palette page "User".
void Register();
} // namespace Usrcbds

} // namespace Usrvcl
