#pragma once

// With QX_SCREENS_DIR set, a window as shown is kept as "<name>_<en|jp>.png" there (the
// pictures of docs/screens are made so).

#include <gtest/gtest.h>

#include <QWidget>

#include <cstdlib>
#include <string>

inline void KeepPicture(QWidget& window, const std::string& name, bool japanese) {
    const char* folder = std::getenv("QX_SCREENS_DIR");
    if (!folder || !*folder)
        return;
    const std::string path =
        std::string(folder) + "/" + name + (japanese ? "_jp" : "_en") + ".png";
    EXPECT_TRUE(window.grab().save(QString::fromStdString(path))) << path;
}
