/*
 * Shortens text to a pixel width measured with the canvas's font, either at the end or, for paths,
 * within the folders.
 */
#include "platform/vcl/text_elide.h"

#include <QFontMetrics>

#include "platform/vcl/canvas.h"

std::string ElideEnd(const TCanvas& canvas, const std::string& text, int width) {
    const QFontMetrics metrics(canvas.QtFont());
    return metrics.elidedText(QString::fromStdString(text), Qt::ElideRight, width).toStdString();
}

std::string ElidePath(const TCanvas& canvas, const std::string& text, int width) {
    const QString path = QString::fromStdString(text);
    const QFontMetrics metrics(canvas.QtFont());
    const int cut = static_cast<int>(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')));
    if (cut < 0)
        return ElideEnd(canvas, text, width);
    // The name keeps its leading separator and is never shortened: "/a/b/c.txt" splits into "/a/b"
    // and "/c.txt", and the folders get the width left over.
    const QString name = path.mid(cut);
    const QString folders = metrics.elidedText(path.left(cut), Qt::ElideMiddle,
                                               width - metrics.horizontalAdvance(name));
    return (folders + name).toStdString();
}
