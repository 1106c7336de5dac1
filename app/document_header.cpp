#include "app/document_header.h"

#include <QDate>

#include "app/version_strings.h"

std::string DocumentVersionText() {
    const VersionStrings strings = GetFileVersionStrings();
    return "Version " + strings[kVersionFileVersion] + ":" + strings[kVersionComments];
}

mware::TCadFileHeader MakeDocumentHeader(bool stamped,
                                         const std::array<std::string, 3>& descriptions) {
    using Header = mware::TCadFileHeader;
    Header header;
    if (stamped) {
        const QDate today = QDate::currentDate();
        Header::set_text(header.cad_name, kDocumentIdentifier);
        Header::set_text(header.year, today.toString("yyyy").toStdString());
        Header::set_text(header.month, today.toString("MM").toStdString());
        Header::set_text(header.day, today.toString("dd").toStdString());
    }
    Header::set_text(header.design_name, descriptions[0]);
    Header::set_text(header.design_number, descriptions[1]);
    Header::set_text(header.designer_name, descriptions[2]);
    Header::set_text(header.other_info, DocumentVersionText());
    return header;
}
