#include "app/file_kind.h"

#include "Utils/stringutils.h"
#include "platform/text_encoding.h"

namespace {

constexpr int kShownBytes = 600;

} // namespace

std::string LoadActionForKind(TFileKind kind) {
    switch (kind) {
    case kFileKindDxf:
        return "FileLoadDXF";
    case kFileKindGerber:
        return "FileLoadGerber";
    case kFileKindDrill:
        return "FileLoadDrill";
    case kFileKindDocument:
        return "FileLoad";
    case kFileKindTracePad:
        return "FileLoadTracePad";
    case kFileKindUnknown:
    case kFileKindText:
    case kFileKindEmpty:
    case kFileKindBinary:
        break;
    }
    return {};
}

std::string UnknownFileMessage(const std::string& path, const std::string& read_text) {
    if (read_text.empty())
        return "This file is unknow type\n" + path;
    return "This file is unknow type\n" +
           cutils::TruncateMiddle(platform::text_from_windows(read_text), kShownBytes);
}
