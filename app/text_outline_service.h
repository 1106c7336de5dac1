#pragma once

// The database's texts drawn as outlines by the view's font code: the fonts the document names
// and the outline service that the text-to-outline conversion of the database calls.

#include "Usrvcl/text_outlines.h"
#include "mware/mware_basis.h"

// The document's font names and its current font, as a text's style indexes them.
Usrvcl::TextOutlines::TFontNames DocumentFonts(const mware::mware_basis& db);

// Gives the database its text outline service: glyph outlines of outline fonts, strokes of the
// stroke font.
void InstallTextOutlineService(mware::mware_basis& db);
