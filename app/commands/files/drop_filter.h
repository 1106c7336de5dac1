#pragma once

// Takes the local files of a drop from the file manager on a window to a handler, guarded as
// a command is (an error is reported, not thrown into the event loop).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

class QWidget;

// The window accepts drops from now on, for the life of the answered object.
std::unique_ptr<QObject>
WatchFileDrops(QWidget& window, std::function<void(const std::vector<std::string>& paths)> dropped);
