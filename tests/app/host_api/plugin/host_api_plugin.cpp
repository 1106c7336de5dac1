// A command plug-in for the tests of the host API: built as the real plug-ins are (it includes
// the host's one header and binds to the program's exports by name when it is loaded) and run
// through the shell's command binding. Each command works one family of the API on the open
// document and writes what it saw as "key value..." lines into the file that QX_HOST_PLUGIN_LOG
// names; files it makes go into the folder that QX_HOST_PLUGIN_DIR names.
#include "app/host_api/host_api.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// One line of the log: the key and its values, separated by spaces.
template <class... Values> void Log(const char* key, const Values&... values) {
    const char* path = std::getenv("QX_HOST_PLUGIN_LOG");
    if (path == nullptr)
        return;
    std::string line = key;
    ((line += " " + [](const auto& v) {
          if constexpr (std::is_convertible_v<decltype(v), std::string>)
              return std::string(v);
          else
              return std::to_string(v);
      }(values)),
     ...);
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

std::string ScratchFile(const char* name) {
    const char* folder = std::getenv("QX_HOST_PLUGIN_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/" + name;
}

// The first listed layer that holds figures, as the layer family names it.
bool FirstLayerWithFigures(int& board, int& layer) {
    const int count = GetLayerInfosSize();
    std::vector<std::pair<AnsiString, AnsiString>> names;
    std::vector<std::pair<int, int>> handles, types;
    names.reserve(count);
    handles.reserve(count);
    types.reserve(count);
    if (GetLayerInfos(names, handles, types) != 0)
        return false;
    for (const auto& [b, l] : handles) {
        board = b;
        layer = l;
        if (has_data(board, layer, 0) > 0)
            return true;
    }
    return false;
}

// Layers: the reserved-capacity rule of the layer list, names, handles and figures.
void Layers() {
    const int count = GetLayerInfosSize();
    std::vector<std::pair<AnsiString, AnsiString>> names;
    std::vector<std::pair<int, int>> handles, types;
    names.reserve(count + 1);
    handles.reserve(count);
    types.reserve(count);
    Log("layers", count);
    Log("capacity_too_large", GetLayerInfos(names, handles, types), names.size(),
        handles.size());

    std::vector<std::pair<AnsiString, AnsiString>> exact_names;
    exact_names.reserve(count);
    const int exact = GetLayerInfos(exact_names, handles, types);
    Log("capacity_exact", exact, exact_names.size(), handles.size(), types.size());
    if (!handles.empty()) {
        AnsiString board_name, layer_name;
        GetLayerNameByHandle(handles[0].first, handles[0].second, board_name, layer_name);
        Log("first_names_agree", board_name == exact_names[0].first &&
                                     layer_name == exact_names[0].second);
    }

    int board = 0, layer = 0;
    if (!FirstLayerWithFigures(board, layer))
        return Log("no_figures");
    std::vector<TGeomStructure1> patterns;
    int segments = 0;
    const bool listed = GetLayerPatterns(board, layer, patterns, segments);
    Log("patterns", listed, patterns.size(), has_data(board, layer, 0));
    // A pair list the host filled goes back to the host to be emptied.
    TPathPairs objects;
    int object_segments = 0;
    GetLayerObjects(board, layer, objects, object_segments);
    const std::size_t filled = objects.size();
    ClearIFGeoms(objects);
    Log("objects", filled, objects.size());
}

// Geometry: three figures added in one undo step, which one undo takes back whole.
void Geometry() {
    int board = 0, layer = 0;
    if (!FirstLayerWithFigures(board, layer))
        return Log("no_figures");
    const int before = has_data(board, layer, 0);
    UndoStart();
    const bool open = AddOpenPolylineByHandle(board, layer, -1, {{0, 0}, {5, 0}, {5, 5}});
    const bool closed = AddClosedPolylineByHandle(board, layer, {{10, 10}, {12, 10}, {12, 12}},
                                                  true);
    double x = 20, y = 20, radius = 2, start = 0, end = 1.5;
    const bool arc = AddArcObjectByHandle(board, layer, x, y, radius, start, end, -1);
    UndoStop();
    DoAfterProcesses();
    const int added = has_data(board, layer, 0);
    const bool undone = DoUndo();
    const int after_undo = has_data(board, layer, 0);
    const bool redone = DoRedo();
    Log("added", open, closed, arc, before, added);
    Log("undo", undone, after_undo, redone, has_data(board, layer, 0));
    // Too few points are refused.
    Log("refused", AddOpenPolylineByHandle(board, layer, -1, {{1, 1}}),
        AddClosedPolylineByHandle(board, layer, {{1, 1}, {2, 2}}, false));
}

// Gerber: the layer's flashes and closed figures (what a Gerber file holds of a layer) written
// as a file with its board's apertures, read back into a new layer of the same board through
// the host, and that layer written again.
constexpr int kFlashesAndClosedFigures = 1 | 2 | 4;

void WriteLayer(int board, int layer, const char* name) {
    std::vector<cutils::TAperture> apertures;
    apertures.reserve(GetApTableSizeByHandle(board));
    GetApTableByHandle(board, apertures);
    mware::TProp_Cad props;
    GetDBProps(props);
    cutils::TGerber274Param param;
    for (const auto& entry : props.boards)
        if (entry.handle == board)
            param = entry.gerber_param;
    std::vector<TGeomStructure1> patterns;
    int segments = 0;
    GetLayerPatternsEx(board, layer, kFlashesAndClosedFigures, patterns, segments);
    const AnsiString path = ScratchFile(name);
    GerberSetAndOut(apertures, param, {}, path, name, patterns);
    Log(name, FileExistsEx(path), apertures.size(), patterns.size());
}

void Gerber() {
    int board = 0, layer = 0;
    if (!FirstLayerWithFigures(board, layer))
        return Log("no_figures");
    WriteLayer(board, layer, "written.gbr");
    int read_layer = 0;
    AddNewLayer(board, "read back", 0xFF00, 1, read_layer);
    double dx = 0, dy = 0;
    const int loaded =
        LoadGerberFromFile(ScratchFile("written.gbr"), -1, dx, dy, board, read_layer, false);
    Log("read", loaded, has_data(board, read_layer, kFlashesAndClosedFigures));
    WriteLayer(board, read_layer, "rewritten.gbr");
    const AnsiString missing = ScratchFile("no such file.gbr");
    Log("missing", LoadGerberFromFile(missing, -1, dx, dy, board, read_layer, false));
}

// Units: a length to the display unit and back.
void Units() {
    double length = 25.4;
    double shown = ConvertValueToDisplay(length);
    AnsiString unit;
    GetCurrentUnit(unit);
    Log("units", GetUnitRatio(), shown, ConvertValueToInner(shown), unit);
}

// Settings: missing ones read as empty and leave the caller's value; written ones read back.
void Settings() {
    AnsiString value = "untouched";
    const int missing_key = GetIniValue("NoSuchSection", "NoSuchKey", value);
    const AnsiString file = ScratchFile("plugin.ini");
    const int missing_file = GetIniValueEx(file, "Plugin", "Key", value);
    double number = -1;
    const int missing_number = GetIniValueDoubleEx(file.c_str(), "Plugin", "Number", number);
    Log("missing", missing_key, missing_file, missing_number, value, number);
    const int wrote = WriteIniValueEx(file, "Plugin", "Key", "written value");
    WriteIniValueEx(file, "Plugin", "Number", "2.5");
    AnsiString read;
    const int found = GetIniValueEx(file, "Plugin", "Key", read);
    GetIniValueDoubleEx(file.c_str(), "Plugin", "Number", number);
    Log("written", wrote, found, number);
    Log("read", read);
    // A file whose folder is not there takes nothing, and the writer says so.
    Log("unwritable", WriteIniValueEx(ScratchFile("no folder/plugin.ini"), "Plugin", "Key", "v"));
}

// Preview: figures added go on the preview list, which drawing empties.
void Preview() {
    int board = 0, layer = 0;
    if (!FirstLayerWithFigures(board, layer))
        return Log("no_figures");
    ClearAllPrevs();
    AddOpenPolylineByHandle(board, layer, -1, {{1, 1}, {30, 30}});
    std::vector<int> boards, layers, objects;
    const bool listed = GetPrevRegistInfos(0, boards, layers, objects);
    Log("listed", listed, boards.size(), boards.empty() ? 0 : boards[0] == board,
        layers.empty() ? 0 : layers[0] == layer);
    PrevGeomsDraw();
    std::vector<int> after_boards, after_layers, after_objects;
    Log("drawn", GetPrevRegistInfos(0, after_boards, after_layers, after_objects));
}

// The stop request: every point pick clears it when it starts, so a request left from before
// does not end the next pick; a pick the user ends with Esc fails, and the request the Esc made
// inside the call is seen and cleared by the plug-in, as a plug-in loop does.
void Stop() {
    set_stop_request(true);
    double x = 0, y = 0;
    const bool clicked = GetMousePoint1("Pick a point", x, y);
    Log("clicked", clicked, get_stop_request(), x, y);
    const bool escaped = GetMousePoint1("Pick a point", x, y);
    const bool stop = get_stop_request();
    set_stop_request(false);
    Log("escaped", escaped, stop, get_stop_request());
}

// Records: made and released on this side; the host copies into them.
void Records() {
    auto* path = new cutils::TutilsPath;
    path->vertices.push_back(cutils::TutilsVertex(1, 2));
    path->vertices.push_back(cutils::TutilsVertex(6, 2));
    std::vector<cutils::TutilsPath> outline;
    double width = 0.5;
    GetGeometryPolygon(*path, width, outline);
    Log("outline", outline.size(), outline.empty() ? 0 : outline[0].vertices.size());
    path->Release();
}

// Geometry helpers and the window family.
void Helpers() {
    double ax = 0, ay = 0, bx = 3, by = 4;
    double r = 1, s = 0, e = 6.283185307179586, length = 0;
    get_circumference(r, s, e, length);
    Log("helpers", get_distance(ax, ay, bx, by), length,
        match_coodinates({{0, 0}, {1, 1}}, {{0.005, 0}}), eq_threshold());
    AnsiString cut;
    GetTruncatedString("averylongwordindeed", 9, cut);
    ChangeTitleBar("from the plug-in");
    Log("window", DialogLeft(), DialogTop(), cut);
    int board = 0, layer = 0;
    if (FirstLayerWithFigures(board, layer)) {
        mware::patterns_type none;
        Log("core", core_GetPatternsSize(board, layer) > 0,
            core_GetPatterns(board, layer, none));
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) void AuxialDllFunctions(std::int32_t command,
                                                                          std::int32_t) {
    switch (command) {
    case 1: return Layers();
    case 2: return Geometry();
    case 3: return Gerber();
    case 4: return Units();
    case 5: return Settings();
    case 6: return Preview();
    case 7: return Stop();
    case 8: return Records();
    case 9: return Helpers();
    default: return Log("unknown", command);
    }
}
