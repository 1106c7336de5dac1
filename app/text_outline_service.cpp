/*
 * Copies the database's font names and current font, and gives the database a callback that makes
 * this copy afresh on each call, so later font changes are seen.
 */
#include "app/text_outline_service.h"

Usrvcl::TextOutlines::TFontNames DocumentFonts(const mware::mware_basis& db) {
    Usrvcl::TextOutlines::TFontNames fonts;
    fonts.names = db.text_fonts;
    const int current = db.text_font_number;
    // With two names, -1 and 2 both leave fonts.current untouched.
    if (current >= 0 && static_cast<std::size_t>(current) < fonts.names.size())
        fonts.current = fonts.names[static_cast<std::size_t>(current)];
    return fonts;
}

void InstallTextOutlineService(mware::mware_basis& db) {
    db.text_outline_chains = [](const mware::mware_basis& owner,
                                const mware::db_cad2::figure_type::text_type& text,
                                std::vector<mware::mware_basis::chain_type>& out) {
        Usrvcl::TextOutlines::TextToOutlines(DocumentFonts(owner), text, out);
    };
}
