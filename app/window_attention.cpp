/*
 * DrawAttentionToProgram hands each top-level window to DrawAttentionTo, which drops those
 * IsProgramWindow refuses and stops while the application has an active window. The alert comes
 * before the optional raise.
 */
#include "app/window_attention.h"

#include <QApplication>
#include <QWidget>

bool IsProgramWindow(const QWidget& window, const std::string& application_name) {
    if (!window.isVisible() || window.parentWidget() != nullptr)
        return false;
    const std::string title = window.windowTitle().toStdString();
    // A title shorter than the name compares unequal. An empty name is refused first, since it
    // would match every title.
    return !application_name.empty() && title.compare(0, application_name.size(),
                                                      application_name) == 0;
}

void DrawAttentionTo(QWidget& window, const std::string& application_name,
                     const AttentionSettings& settings, QWidget* focus) {
    if (!IsProgramWindow(window, application_name))
        return;
    // While the program is the active application the user sees it already.
    if (QApplication::activeWindow() != nullptr)
        return;
    // One alert spans the whole series: 5 flashes of 500 ms give 2500 ms.
    QApplication::alert(&window, settings.flashes * settings.interval_ms);
    if (settings.bring_to_front) {
        window.raise();
        if (focus != nullptr)
            focus->setFocus();
    }
}

int DrawAttentionToProgram(const std::string& application_name, const AttentionSettings& settings,
                           QWidget* focus) {
    for (QWidget* window : QApplication::topLevelWidgets())
        DrawAttentionTo(*window, application_name, settings, focus);
    return 1;
}
