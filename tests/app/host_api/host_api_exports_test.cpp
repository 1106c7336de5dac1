// The program file exports the host API by name: every function and variable that the plug-ins
// bind to is in lumora's dynamic symbol table, as a defined function or a defined object, with
// its plain C name (no C++ decoration a plug-in could not spell).
#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/file_contents.h"

namespace {

// Reads the built program as plain bytes, collects the defined names of its ELF dynamic symbol
// table with their types, and looks up each entry of a fixed list in that map. The program is not
// started and no symbol is called, so a pass speaks for names and kinds, not for parameters or
// behaviour. The check runs one way: an export that the list lacks goes unnoticed, so a new one
// needs its own entry.
enum class Kind { Function, Variable };

// One expected symbol. The name is compared letter by letter, so unusual spellings such as
// match_coodinates or InquireDesing must stay exactly as the program exports them.
struct Export {
    const char* name;
    Kind kind;
};

// Short forms for the table below: F expects STT_FUNC in the symbol table, V expects STT_OBJECT.
constexpr Kind F = Kind::Function;
constexpr Kind V = Kind::Variable;

// Every name of the binding, by family.
const Export kExports[] = {
    // application and window, the stop request, the callbacks
    {"GetOSVersionInfo", F}, {"GetOSVersionInfoEx", F}, {"GetDesignAreaInfo", F},
    {"DialogTop", F}, {"DialogLeft", F}, {"Notify_Application_Def", F},
    {"Notify_Application", F}, {"StatusBar2Out", F}, {"get_stop_request", F},
    {"set_stop_request", F}, {"MainFormAccessDisable", F}, {"MainFormAccessEnable", F},
    {"GetApplicationVersionInfo", F}, {"GetMainFormIcon", F}, {"ChangeTitleBar", F},
    {"OutputLogMessage", F}, {"init_lumora", F}, {"InquireDesing", F},
    {"VisibleIconInTaskTray", F}, {"InvisibleIconInTaskTray", F}, {"NotifyFromTaskTray", F},
    {"DeleteNotifyMessage", F}, {"ChangeUIVisibility", F}, {"ChangeCMDEffectivity", F},
    {"GetTruncatedString", F}, {"NotifyEscCancelToSystem", F},
    {"GetMultiSelectionWindowStatus", F}, {"SetMultiSelectionWindowStatus", F},
    {"EnumWindowProc", F}, {"viewcommand_callback", F}, {"listbox_callback", F},
    // exported variables
    {"notify_flush_num", V}, {"notify_flush_interval", V}, {"notify_deicon", V},
    {"view_mirror", V}, {"cad_message", V}, {"IniSectionNameSystemDefine", V},
    {"IniSectionNameDirectory", V}, {"ShareDirectory", V},
    // selection, picking and mouse points
    {"GetMousePoint1", F}, {"GetMousePoint2", F}, {"GetRectangleArea", F}, {"cross_mark", F},
    {"DeleteAllCrossPoint", F}, {"get_current_down_point", F}, {"get_current_up_point", F},
    {"GetMousePoint3", F}, {"SelectFilterObjects", F}, {"SelectFilterObjectsEx", F},
    {"SelectElementRectangle", F}, {"GetSeriesElements", F}, {"GetMultipleSeriesElements", F},
    {"GetOffset1MousePoint", F}, {"GetOffset2MousePoint", F}, {"GetObjectInfoUnderMouse", F},
    {"GetObjectGeomUnderMouse", F}, {"ClearAllSelections", F}, {"ClearAllTargets", F},
    {"ClearAllOptionFlag1", F}, {"SetClearSelection", F}, {"RefreshSelections", F},
    {"SetSelectAllObjectByLayerHandle", F}, {"SetSelectObjectByHandle", F},
    {"MoveTargetGeomsToSelectedGeoms", F}, {"get_selected_size", F}, {"get_target_size", F},
    {"GetSelectionInfo", F}, {"GetSelectionInfo1", F}, {"GetSelectedGeoms", F},
    {"GetTargetGeoms", F}, {"GetSelectedGeoms1", F}, {"GetSelectedGeoms2", F},
    {"GetSelectedObjectsEPoints", F}, {"GetSelectedObjectsEPoints1", F},
    {"GetSelectedObjectsCPoints", F},
    // layers, handles and document properties
    {"GetCurrentLayerHandle", F}, {"GetDBProps", F}, {"SetDBProps", F}, {"GetPropsSize", F},
    {"GetPropsInfos", F}, {"GetPropsInfosByCadBoardType", F}, {"GetLayersInfos", F},
    {"GetHandleInfo", F}, {"GetHandleInfoWithLayerName", F}, {"GetHandleInfoByLayerType", F},
    {"GetLayerNameByHandle", F}, {"GetLayerInfosSize", F}, {"GetLayerInfos", F},
    {"has_data", F}, {"GetLayerObjectNum", F}, {"MinMaxbyHandle", F}, {"GetLayerPatterns", F},
    {"GetLayerPatternsEx", F}, {"GetLayerObjects", F}, {"GetLayerObjectsEx", F},
    {"GetLayerPolygonSegments", F}, {"GetLayerPolygonSegmentsEx", F},
    {"GetLayerPolygonSegmentsExA", F}, {"GetLayerPolygonOutlineSegments", F},
    {"GetLayerPolygonOutlineSegmentsEx", F}, {"AddNewLayer", F}, {"DeleteLayer", F},
    {"RebuildLayerTree", F}, {"TreeViewRedraw", F}, {"ChangeLayerVisibility", F},
    {"ChangeCurrentLayerVisibility", F}, {"IsolateCurrentLayerVisibility", F},
    {"ChangeAllLayerVisibility", F}, {"ChangeVisibilityPriolity", F},
    // apertures, tool tables and conditions
    {"GetCurrentApTableSize", F}, {"GetCurrentApTable", F}, {"GetApTableSizeByHandle", F},
    {"GetApTableByHandle", F}, {"GetCurrentDrawInfo", F}, {"SetApTableByHandle", F},
    {"SetRandTable", F}, {"GetConditionTable", F}, {"GetTooTableByBoardType", F},
    {"GetLayerApIndex", F}, {"GetCurrentLayerApIndex", F},
    // geometry creation and editing, undo
    {"UndoStart", F}, {"UndoStop", F}, {"DoUndo", F}, {"DoRedo", F}, {"DoAfterProcesses", F},
    {"DoForceRedraw", F}, {"DeleteSelectedGeoms", F}, {"DeleteTargetGeoms", F},
    {"MoveObjects", F}, {"FillInSelectedGeoms", F}, {"GetGeometryPolygon", F},
    {"ClearIFGeoms", F}, {"AddGeometries", F}, {"AddGeometriesByHandle", F},
    {"AddGeometriesByHandleEx", F}, {"AddOpenPolyline", F}, {"AddOpenPolylineByHandle", F},
    {"AddClosedPolyline", F}, {"AddClosedPolylineByHandle", F}, {"AddFlashObject", F},
    {"AddFlashObjectWithIndex", F}, {"AddFlashObjectByHandle", F}, {"AddTextObject", F},
    {"AddTextObjectByHandle", F}, {"AddArcObject", F}, {"AddArcObjectByHandle", F},
    {"AddArcObjectCoods", F}, {"AddArcObjectCoodsByHandle", F},
    // files, Gerber output and file properties
    {"LoadGerberFromFile", F}, {"GerberSetAndOut", F}, {"GerberSetAndOutWithOffset", F},
    {"FileExistsEx", F}, {"GetFileProperty", F},
    // units, messages and settings access
    {"GetUnitRatio", F}, {"GetCurrentUnit", F}, {"ConvertValueToDisplay", F},
    {"ConvertValueToInner", F}, {"GetFormatedString", F}, {"GetPublicMessage", F},
    {"GetMessageDefFile", F}, {"GetCaptionTextDefFileName", F}, {"GetCommDocPath", F},
    {"GetIniValueEx", F}, {"WriteIniValueEx", F}, {"GetIniValue", F},
    {"GetIniValueAnsiString", F}, {"WriteIniValue", F}, {"GetIniValueDouble", F},
    {"GetIniValueInteger", F}, {"GetIniValueBool", F}, {"WriteIniValueBool", F},
    {"GetIniValueDoubleEx", F}, {"GetIniValueIntegerEx", F}, {"GetIniValueBoolEx", F},
    // view and preview drawing
    {"Draw_SelectedGeomsEx", F}, {"Draw_UnSelectedGeomsEx", F}, {"PrevGeomsDraw", F},
    {"ClearAllPrevs", F}, {"GetPrevRegistInfos", F}, {"ChangeDrawStyle", F},
    {"GetDrawStyle", F}, {"init_rubber", F}, {"ZoomAtPoint", F}, {"ViewAtPoint", F},
    {"GetSystemColor1", F}, {"DrawBitmapToBackground", F}, {"FreeBitmapToBackground", F},
    {"ViewContoureLayer", F}, {"StopViewContoureLayer", F},
    // core document access
    {"core_open_db", F}, {"core_get_element", F}, {"core_start_draw", F},
    {"core_set_draw_element", F}, {"core_unset_draw_element", F}, {"core_end_draw", F},
    {"core_clear_draw_elements", F}, {"core_close_db", F}, {"core_get_cam_flag", F},
    {"core_clear_cam_objects", F}, {"core_SetPointsLine", F}, {"core_UnSetPointsLine", F},
    {"core_GetDBCore", F}, {"core_GetPatternsSize", F}, {"core_GetPatterns", F},
    {"core_get_correct_dxf_errors", F},
    // geometry helpers
    {"get_distance", F}, {"get_short_distance", F}, {"get_check_vertline", F},
    {"get_circumference", F}, {"get_tangent_to_arc", F}, {"get_rotaterpoint", F},
    {"get_arc_r_xy", F}, {"match_coodinates", F}, {"eq_threshold", F},
    {"geom_distance_rect", F}, {"geom_line_line_cross", F}, {"geom_line_arc_cross", F},
    {"geom_arc_arc_cross", F}, {"geom_line_line_angle", F}, {"geom_chk_fig_in", F},
    {"geom_intersection_vertices_line", F}, {"geom_chk_fig_in1", F},
};

// The defined symbols of a 64-bit ELF file's dynamic symbol table, by name, with their type
// (STT_FUNC, STT_OBJECT ...). Empty when the file is no such ELF file.
std::map<std::string, unsigned> DefinedDynamicSymbols(const std::string& bytes) {
    std::map<std::string, unsigned> symbols;
    // The size test comes first, so that the magic bytes and the class byte are read only from a
    // file long enough to hold a whole header.
    if (bytes.size() < sizeof(Elf64_Ehdr) || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0 ||
        bytes[EI_CLASS] != ELFCLASS64)
        return symbols;
    Elf64_Ehdr header;
    // Copied out instead of cast in place, because a string's buffer promises no alignment for the
    // ELF structures. Section headers and symbols are read the same way.
    std::memcpy(&header, bytes.data(), sizeof header);
    // Fetches a section header by index. With e_shoff 1000 and entries of 64 bytes, index 3 starts
    // at 1192 and needs a file of at least 1256 bytes.
    const auto section = [&](std::size_t index) {
        // Zeroed, so an index out of range or a header past the file's end yields type 0 and size
        // 0. The loop below then skips it as no symbol table, and as a name table its size 0 makes
        // every symbol be skipped.
        Elf64_Shdr s{};
        const std::size_t at = header.e_shoff + index * header.e_shentsize;
        if (index < header.e_shnum && at + sizeof s <= bytes.size())
            std::memcpy(&s, bytes.data() + at, sizeof s);
        return s;
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr table = section(i);
        // The table's contents must lie within the file too, since the loop below copies symbols
        // straight from that range.
        if (table.sh_type != SHT_DYNSYM || table.sh_offset + table.sh_size > bytes.size())
            continue;
        // In a symbol table's header, sh_link is the index of the string table that holds its
        // names.
        const Elf64_Shdr names = section(table.sh_link);
        // The condition asks for a whole entry, so a partial one at the end is left out: with
        // 24-byte entries, a size of 50 gives the offsets 0 and 24 and stops before 48.
        for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= table.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, bytes.data() + table.sh_offset + at, sizeof symbol);
            // Undefined entries are symbols the program imports from its libraries. Counting them
            // would let a name pass that the program merely uses. The second test keeps the name's
            // start inside the string table and the subtraction below above zero.
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= names.sh_size)
                continue;
            const char* name = bytes.data() + names.sh_offset + symbol.st_name;
            // strnlen stops at the string table's end even if no terminator follows: a name at 90
            // in a table of 100 bytes is read for at most 10. The key is a copy, so the map stays
            // valid after the file's bytes are gone. If a name occurs twice, the later entry's
            // type replaces the earlier.
            symbols[std::string(name, strnlen(name, names.sh_size - symbol.st_name))] =
                ELF64_ST_TYPE(symbol.st_info);
        }
    }
    // Also empty for an ELF file without a dynamic symbol table, or with no defined symbol in it;
    // the caller treats all these cases alike.
    return symbols;
}

TEST(HostApiExports, EveryFunctionAndVariableOfTheBindingIsInTheProgramsSymbolTable) {
    // QX_LUMORA is the path of the program file to read.
    const auto symbols = DefinedDynamicSymbols(testing_support::file_contents(QX_LUMORA));
    // Stops here when nothing was read, since otherwise the whole list would be reported as
    // missing and hide the real cause.
    ASSERT_FALSE(symbols.empty()) << QX_LUMORA << " has no dynamic symbol table";
    // Failures are gathered first, so one run names all of them instead of one at a time.
    std::vector<std::string> missing, wrong_kind;
    for (const Export& entry : kExports) {
        // A function exported with C++ linkage appears under a decorated name, such as one
        // beginning with _Z12get_distance, so the plain name is not found and counts as missing.
        const auto found = symbols.find(entry.name);
        if (found == symbols.end()) {
            missing.push_back(entry.name);
            // There is no type to compare for a missing name, so an entry lands in one of the two
            // lists at most.
            continue;
        }
        // The type must match exactly. A thread-local variable, for example, has the type STT_TLS
        // and would be reported as the wrong kind.
        const unsigned expected = entry.kind == Kind::Function ? STT_FUNC : STT_OBJECT;
        if (found->second != expected)
            wrong_kind.push_back(entry.name);
    }
    // EXPECT rather than ASSERT, so that the second list is still reported when the first is not
    // empty.
    EXPECT_TRUE(missing.empty()) << "not exported: " << testing::PrintToString(missing);
    EXPECT_TRUE(wrong_kind.empty()) << "exported as the wrong kind: "
                                    << testing::PrintToString(wrong_kind);
}

} // namespace
