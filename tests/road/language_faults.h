#pragma once

// What a user reading one language must not find in a window: in English a text in Japanese
// script; in Japanese an English caption left untranslated (names of products, formats and
// units aside, and the user's own data: file names, paths, layer names); in either a caption
// cut off by its widget. The road's language walk collects these faults window by window.

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "road_home.h"

namespace road {

// Whether the text holds kana, kanji or the full-width and half-width forms of Japanese.
bool HoldsJapanese(const QString& text);

// Whether a text shown in the Japanese interface is English left untranslated: it holds no
// Japanese and a word of three letters or more that is none of the words both interfaces
// share (product, format and unit names); a text that is a path, a file or layer name or a
// number is data and never counts.
bool UntranslatedEnglish(const QString& text);

// One fault: what is wrong ("<kind> <class> <name>: \"<text>\" <why>") and where it was seen.
struct TextFault {
    QString where;
    QString what;
};

// The faults among a window's texts (the answer of the driver's "texts" request). Texts that
// are among `data` (the names of the document's boards and layers) are the user's and never
// count.
std::vector<TextFault> LanguageFaults(const QString& where, const QJsonArray& texts,
                                      const Language& language, const QStringList& data = {});

} // namespace road
