#pragma once

// Small helpers of the camera dialogs' layout and texts.

#include <QLabel>
#include <QString>

#include <string>

namespace camera_link {

inline QLabel* make_label(QWidget* parent, const char* name, const QString& text, int x, int y,
                          int width = 80) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(x, y, width, 16);
    return label;
}

// A message's text from the run's message table ("" before it is loaded).
std::string message_text(int number);

} // namespace camera_link
