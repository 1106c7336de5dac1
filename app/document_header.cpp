#include "app/document_header.h"

#include <unistd.h>

#include <QDate>

#include "app/version_strings.h"
#include "mware/document_file.h"
#include "platform/file_io.h"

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

bool DocumentFolderTakesFiles(const std::string& target) {
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    return platform::directory_exists(folder.empty() ? "/" : folder) &&
           ::access(folder.empty() ? "/" : folder.c_str(), W_OK | X_OK) == 0;
}

int DocumentLoadFailureMessage(int result) {
    switch (result) {
    case mware::load_wrong_version:
        return 1052;
    case mware::load_bad_header:
        return 1054;
    default:
        return 1010;
    }
}
