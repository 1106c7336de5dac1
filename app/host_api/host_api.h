#pragma once

// The host API: the functions, callbacks and variables that Lumora exports by name for its
// command plug-ins, and that its own code calls as well. A plug-in includes this header and
// resolves the names from the program file when it is loaded (it cannot load without Lumora).
//
// Rules every export keeps:
// - It acts on the one main window of the process (SetHostMainWindow); without one it answers
//   as its "not found" or "cancelled" value says and changes nothing.
// - No exception reaches the caller: each export answers its failure value instead (false,
//   0, -1 or the output left as it was), also where the routine below it refuses degenerate
//   input with an error (an arc end point on its centre, a segment of no length).
// - Texts cross as AnsiString (the suite's 8-bit string) by reference, a few as plain texts.
// - Lists are created by the caller and appended to by the host, never replaced. Records are
//   freed by the side that created them: every record class has a virtual destructor and a
//   virtual Release (the second slot) that deletes it through it. Pair lists of paths go back
//   to ClearIFGeoms, which destroys their entries on the host's side.
// - Handles: board and layer handles of the property snapshot; object index = a pattern's id
//   in its layer; element index = one edge of it, -1 the whole pattern. Coordinates are
//   millimetres, angles radians, unless a comment says display units.
// - Interactive exports pump window messages; everything runs on the user-interface thread.

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "mware/db_cad2.h"
#include "mware/mw_conditions.h"
#include "mware/prop_cad.h"
#include "mware/text_object.h"
#include "mware/tool_paths.h"
#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/io/utils_geom.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class HostWindow;
class QImage;
class QIcon;
namespace mware {
class TPublicMessages;
}

// The suite's 8-bit string.
using AnsiString = std::string;
using TGeomStructure1 = cutils::TGeomStructure1;
using TPathPairs = std::vector<std::pair<int, cutils::TutilsPath>>;
using TPointList = std::vector<std::pair<double, double>>;

// The main window the exports act on, as the host API sees it; the window registers itself
// while it exists and takes itself back (nullptr) at its end.
void SetHostMainWindow(std::unique_ptr<HostWindow> window);
HostWindow* HostMainWindow();

#define QX_HOST_EXPORT extern "C" __attribute__((visibility("default")))
#define QX_HOST_VARIABLE extern "C" __attribute__((visibility("default")))

// Exported variables ----------------------------------------------------------------------------
// Notification settings of the window enumeration: flash count, flash interval (ms), and
// whether a matching window is brought to the front.
QX_HOST_VARIABLE int notify_flush_num;
QX_HOST_VARIABLE int notify_flush_interval;
QX_HOST_VARIABLE bool notify_deicon;
// The mirror state of the contour view (true while the view shows the region mirrored).
QX_HOST_VARIABLE bool view_mirror;
// The program's message table, set when the main window is created (null before).
QX_HOST_VARIABLE mware::TPublicMessages* cad_message;
// Section names of the program settings, and the shared folder (empty at load).
QX_HOST_VARIABLE AnsiString IniSectionNameSystemDefine;
QX_HOST_VARIABLE AnsiString IniSectionNameDirectory;
QX_HOST_VARIABLE AnsiString ShareDirectory;

// Application and window ------------------------------------------------------------------------
// Window enumeration callback: flashes or raises a window of this program; always 1.
QX_HOST_EXPORT int EnumWindowProc(void* window, long parameter);
// The narrow-spot callback of the narrow-path result list (points in display units).
QX_HOST_EXPORT void listbox_callback(double& x1, double& y1, double& x2, double& y2, int object_a,
                                     int element_a, int object_b, int element_b, double& px1,
                                     double& py1, double& px2, double& py2);
// View command for plug-in dialogs: 0-3 scroll, 4 zoom in, 5 zoom out, 6 whole drawing.
QX_HOST_EXPORT void viewcommand_callback(unsigned command);
QX_HOST_EXPORT void GetOSVersionInfo(int& major, int& minor, int& build, int& platform_id,
                                     AnsiString& service_pack);
// False when the system version cannot be read.
QX_HOST_EXPORT bool GetOSVersionInfoEx(AnsiString& name, AnsiString& edition,
                                       AnsiString& service_pack, AnsiString& architecture);
// Screen position of the view's top-left corner and its client size, in pixels.
QX_HOST_EXPORT void GetDesignAreaInfo(int& x, int& y, int& width, int& height);
QX_HOST_EXPORT int DialogTop();
QX_HOST_EXPORT int DialogLeft();
// Draws the user's attention to the program's window (default or given settings).
QX_HOST_EXPORT int Notify_Application_Def();
QX_HOST_EXPORT int Notify_Application(int flash_count, int flash_interval, bool bring_to_front);
// Status panel 2, with "(" count ")" of the selected objects when there are any.
QX_HOST_EXPORT void StatusBar2Out(const AnsiString& text);
// The stop request: the one cancellation signal between host and plug-ins.
QX_HOST_EXPORT bool get_stop_request();
QX_HOST_EXPORT void set_stop_request(bool value);
QX_HOST_EXPORT void MainFormAccessDisable();
QX_HOST_EXPORT void MainFormAccessEnable();
// The product name of the program file ("-" when absent); also written to `text`.
QX_HOST_EXPORT AnsiString& GetApplicationVersionInfo(AnsiString& text);
// The main window's icon (a picture of its own when there is no window).
QX_HOST_EXPORT const QIcon* GetMainFormIcon();
// Title = application name + "(" + mode caption + ") - " + text.
QX_HOST_EXPORT void ChangeTitleBar(const AnsiString& text);
// One process-log line when the log level is not 0 and not below `level`.
QX_HOST_EXPORT void OutputLogMessage(int level, const char* text);
// Resets to an empty, unnamed document.
QX_HOST_EXPORT void init_lumora();
// 0 saved and reset, 1 answered no, 2 cancelled, 3 nothing to save.
QX_HOST_EXPORT int InquireDesing();
// The task tray: the icon shown with a hint and hidden; a balloon of kind 1 information,
// 2 warning, 3 error (other values: no picture); the balloon taken away.
QX_HOST_EXPORT void VisibleIconInTaskTray(const AnsiString& hint);
QX_HOST_EXPORT void InvisibleIconInTaskTray();
QX_HOST_EXPORT void NotifyFromTaskTray(int& kind, const AnsiString& title, const AnsiString& text);
QX_HOST_EXPORT void DeleteNotifyMessage();
// Groups of the user interface by flag bits: 1 menus, 2 tool-bar container, 4 tool-bar boxes,
// 8/16/32/64 tool-bar actions of tag 0/1/2/3; shown or hidden, enabled or disabled.
QX_HOST_EXPORT void ChangeUIVisibility(int flags, bool visible);
QX_HOST_EXPORT void ChangeCMDEffectivity(int flags, bool enabled);
// The text shortened to n characters around "..." (whole when n <= 4 or short enough).
QX_HOST_EXPORT AnsiString& GetTruncatedString(const AnsiString& text, int n, AnsiString& out);
// Esc as the user presses it: a candidate choice or a waiting pick ends.
QX_HOST_EXPORT void NotifyEscCancelToSystem();
QX_HOST_EXPORT bool GetMultiSelectionWindowStatus();
QX_HOST_EXPORT void SetMultiSelectionWindowStatus(bool visible);

// Selection, picking and mouse points -------------------------------------------------------------
// List kinds: 0 selection, 1 target list, 2 preview list, 3 unselected list, 4 candidates.
// A point: true when one was picked (x, y written), false when cancelled.
QX_HOST_EXPORT bool GetMousePoint1(const AnsiString& prompt, double& x, double& y);
// A point with a code: 1 picked, 0 cancelled, 2 a double click; false only after Esc.
QX_HOST_EXPORT bool GetMousePoint2(const AnsiString& prompt, int& status, double& x, double& y);
// Objects of the kind filter into the selection (or the targets); false when cancelled.
QX_HOST_EXPORT bool GetMousePoint3(const AnsiString& prompt, int kind);
// Two distinct corners (prompts 2003, 2004); false when abandoned.
QX_HOST_EXPORT bool GetRectangleArea(double& x1, double& y1, double& x2, double& y2);
QX_HOST_EXPORT void cross_mark(bool on);
QX_HOST_EXPORT void DeleteAllCrossPoint();
QX_HOST_EXPORT void get_current_down_point(double& x, double& y);
QX_HOST_EXPORT void get_current_up_point(double& x, double& y);
// Filtered selections ending in the right-button menu: 1 finished, 0 cancelled.
QX_HOST_EXPORT int SelectFilterObjects();
QX_HOST_EXPORT int SelectFilterObjectsEx(const char* prompt, int kind);
// Elements in rectangles: 0 finished, -1 cancelled.
QX_HOST_EXPORT int SelectElementRectangle();
// One chain into the selection; chains into the targets; the offset command's chain picks.
QX_HOST_EXPORT int GetSeriesElements(const AnsiString& prompt);
QX_HOST_EXPORT int GetMultipleSeriesElements(const AnsiString& prompt);
QX_HOST_EXPORT int GetOffset1MousePoint(const AnsiString& prompt);
QX_HOST_EXPORT int GetOffset2MousePoint(const AnsiString& prompt);
// The object under the last mouse position; `aperture` -1 for a pattern without pen.
QX_HOST_EXPORT bool GetObjectInfoUnderMouse(int& board, int& layer, int& object, int& element,
                                            int& aperture);
// 1 when an object lies under the mouse and its first path was read into `out`.
QX_HOST_EXPORT int GetObjectGeomUnderMouse(TGeomStructure1& out);
// Redraws the selection in the mode (0 selected, 1/4 erased, 2/3 layer colours, 5 none), then
// empties it for 1, 3 and 5; answers the size of the unselected list before it was emptied.
QX_HOST_EXPORT int ClearAllSelections(int& mode);
QX_HOST_EXPORT int ClearAllTargets(int mode);
QX_HOST_EXPORT void ClearAllOptionFlag1();
QX_HOST_EXPORT void SetClearSelection(bool on);
QX_HOST_EXPORT void RefreshSelections();
QX_HOST_EXPORT void SetSelectAllObjectByLayerHandle(int& board, int& layer);
QX_HOST_EXPORT void SetSelectObjectByHandle(int& board, int& layer, int& object, int element);
QX_HOST_EXPORT void MoveTargetGeomsToSelectedGeoms();
QX_HOST_EXPORT int get_selected_size();
QX_HOST_EXPORT int get_target_size();
// 0 done, 1 the selection is empty, 2 n is not below the number of entries.
QX_HOST_EXPORT int GetSelectionInfo(int n, int& board, int& layer, int& object, int& element,
                                    int& aperture);
QX_HOST_EXPORT int GetSelectionInfo1(int list_kind, int n, int& board, int& layer, int& object,
                                     int& element, int& aperture);
// 1 done (appended); 0 with the output list cleared.
QX_HOST_EXPORT int GetSelectedGeoms(int n, bool all, std::vector<TGeomStructure1>& out);
QX_HOST_EXPORT int GetTargetGeoms(int n, bool all, std::vector<TGeomStructure1>& out);
QX_HOST_EXPORT int GetSelectedGeoms1(int n, bool all, std::vector<TGeomStructure1>& out);
QX_HOST_EXPORT int GetSelectedGeoms2(int n, bool all, TPathPairs& out);
QX_HOST_EXPORT int GetSelectedObjectsEPoints(double& x1, double& y1, double& x2, double& y2);
QX_HOST_EXPORT int GetSelectedObjectsEPoints1(int list_kind, int n, double& x1, double& y1,
                                              double& x2, double& y2);
QX_HOST_EXPORT int GetSelectedObjectsCPoints(double& x1, double& y1, double& x2, double& y2);

// Layers, handles and document properties ---------------------------------------------------------
// Object-kind filter bits: 1 and 4 closed polylines and polygons, 2 pen flashes, 8 texts.
QX_HOST_EXPORT int GetCurrentLayerHandle(int& board, int& layer);
QX_HOST_EXPORT void GetDBProps(mware::TProp_Cad& out);
QX_HOST_EXPORT void SetDBProps(const mware::TProp_Cad& props);
QX_HOST_EXPORT int GetPropsSize();
// n counts from 1: 0 and n not below the number of boards answer false.
QX_HOST_EXPORT bool GetPropsInfos(int n, int& board, int& layer_count);
QX_HOST_EXPORT bool GetPropsInfosByCadBoardType(int board_type, int& board, int& layer_count);
QX_HOST_EXPORT bool GetLayersInfos(int& board, int n, int& layer);
QX_HOST_EXPORT bool GetHandleInfo(int board_type, int layer_type, int& board, int& layer);
QX_HOST_EXPORT bool GetHandleInfoWithLayerName(int& board, int layer_type, const AnsiString& name,
                                               int& layer);
QX_HOST_EXPORT bool GetHandleInfoByLayerType(int layer_type, int& board, int& layer);
QX_HOST_EXPORT bool GetLayerNameByHandle(int board, int layer, AnsiString& board_name,
                                         AnsiString& layer_name);
// The number of live layers of live boards.
QX_HOST_EXPORT int GetLayerInfosSize();
// 0 filled; 1 (lists untouched) when a list's reserved capacity is not GetLayerInfosSize().
QX_HOST_EXPORT int GetLayerInfos(std::vector<std::pair<AnsiString, AnsiString>>& names,
                                 std::vector<std::pair<int, int>>& handles,
                                 std::vector<std::pair<int, int>>& types);
QX_HOST_EXPORT int has_data(int& board, int& layer, int filter);
QX_HOST_EXPORT int GetLayerObjectNum(int& board, int& layer, int& count);
QX_HOST_EXPORT bool MinMaxbyHandle(double& min_x, double& min_y, double& max_x, double& max_y,
                                   int& board, int& layer);
QX_HOST_EXPORT bool GetLayerPatterns(int& board, int& layer, std::vector<TGeomStructure1>& out,
                                     int& count);
QX_HOST_EXPORT bool GetLayerPatternsEx(int& board, int& layer, int filter,
                                       std::vector<TGeomStructure1>& out, int& count);
QX_HOST_EXPORT bool GetLayerObjects(int& board, int& layer, TPathPairs& out, int& count);
QX_HOST_EXPORT bool GetLayerObjectsEx(int& board, int& layer, int filter, TPathPairs& out,
                                      int& count);
QX_HOST_EXPORT bool GetLayerPolygonSegments(TPathPairs& out, int& count);
QX_HOST_EXPORT bool GetLayerPolygonSegmentsEx(int& board, int& layer, TPathPairs& out, int& count);
QX_HOST_EXPORT bool GetLayerPolygonSegmentsExA(int& board, int& layer, TPathPairs& out,
                                               int& count);
QX_HOST_EXPORT int GetLayerPolygonOutlineSegments(TPathPairs& out, int& count);
QX_HOST_EXPORT int GetLayerPolygonOutlineSegmentsEx(int& board, int& layer, TPathPairs& out,
                                                    int& count);
// Always true; nothing happens when no board has the handle.
QX_HOST_EXPORT bool AddNewLayer(int& board, const AnsiString& name, int colour, int layer_type,
                                int& layer);
QX_HOST_EXPORT bool DeleteLayer(int& board, int& layer);
QX_HOST_EXPORT void RebuildLayerTree();
QX_HOST_EXPORT void TreeViewRedraw();
// Visibility changes apply the snapshot; none redraws (see DoForceRedraw).
QX_HOST_EXPORT void ChangeLayerVisibility(int& board, int& layer, bool visible);
QX_HOST_EXPORT void ChangeCurrentLayerVisibility(bool visible);
QX_HOST_EXPORT void IsolateCurrentLayerVisibility(bool show);
QX_HOST_EXPORT void ChangeAllLayerVisibility(bool visible);
QX_HOST_EXPORT void ChangeVisibilityPriolity(int& board, int& layer);

// Apertures, tool tables and conditions -----------------------------------------------------------
QX_HOST_EXPORT int GetCurrentApTableSize();
QX_HOST_EXPORT bool GetCurrentApTable(std::vector<cutils::TAperture>& out);
QX_HOST_EXPORT int GetApTableSizeByHandle(int& board);
QX_HOST_EXPORT bool GetApTableByHandle(int& board, std::vector<cutils::TAperture>& out);
QX_HOST_EXPORT void GetCurrentDrawInfo(std::vector<cutils::TAperture>& table, int& board,
                                       int& layer, int& aperture);
// Replaces the board's table and the condition table of its type; nothing changes when no
// board has the handle.
QX_HOST_EXPORT void SetApTableByHandle(int& board, const std::vector<cutils::TAperture>& table);
QX_HOST_EXPORT void SetRandTable(const std::vector<mware::TRandCombi>& table);
// 1 tool table 1, 2 the drill table, 3 tool table 3; other numbers leave `out` unchanged.
QX_HOST_EXPORT void GetConditionTable(int table, std::vector<double>& out);
QX_HOST_EXPORT bool GetTooTableByBoardType(int board_type, std::vector<double>& out);
// The aperture chosen in the aperture editor; -1 when cancelled.
QX_HOST_EXPORT int GetLayerApIndex(int& board, const AnsiString& caption);
QX_HOST_EXPORT int GetCurrentLayerApIndex(const AnsiString& caption);

// Geometry creation and editing, undo -------------------------------------------------------------
// A changing command runs UndoStart, the changes, UndoStop, DoAfterProcesses.
QX_HOST_EXPORT void UndoStart();
QX_HOST_EXPORT void UndoStop();
QX_HOST_EXPORT bool DoUndo();
QX_HOST_EXPORT bool DoRedo();
QX_HOST_EXPORT void DoAfterProcesses();
QX_HOST_EXPORT void DoForceRedraw();
QX_HOST_EXPORT bool DeleteSelectedGeoms();
QX_HOST_EXPORT bool DeleteTargetGeoms();
QX_HOST_EXPORT int MoveObjects(int& board, int& layer, double& x0, double& y0, double& x1,
                               double& y1, int aperture, bool move, int copies, bool convert);
QX_HOST_EXPORT int FillInSelectedGeoms();
QX_HOST_EXPORT void GetGeometryPolygon(const cutils::TutilsPath& path, double& width,
                                       std::vector<cutils::TutilsPath>& out);
// Destroys the entries of a pair list that the host filled.
QX_HOST_EXPORT void ClearIFGeoms(TPathPairs& list);
QX_HOST_EXPORT bool AddGeometries(const TPathPairs& paths, bool& to_current_layer);
QX_HOST_EXPORT bool AddGeometriesByHandle(const TPathPairs& paths, int board, int layer,
                                          int ignored);
QX_HOST_EXPORT bool AddGeometriesByHandleEx(const TPathPairs& paths,
                                            const std::vector<std::pair<int, int>>& groups,
                                            int board, int layer, int ignored);
QX_HOST_EXPORT bool AddOpenPolyline(const TPointList& points);
QX_HOST_EXPORT bool AddOpenPolylineByHandle(int& board, int& layer, int aperture,
                                            const TPointList& points);
QX_HOST_EXPORT bool AddClosedPolyline(const TPointList& points, bool filled);
QX_HOST_EXPORT bool AddClosedPolylineByHandle(int& board, int& layer, const TPointList& points,
                                              bool filled);
QX_HOST_EXPORT bool AddFlashObject(double& x, double& y, bool negative);
QX_HOST_EXPORT bool AddFlashObjectWithIndex(double& x, double& y, int aperture, bool negative);
QX_HOST_EXPORT bool AddFlashObjectByHandle(int& board, int& layer, double& x, double& y,
                                           bool negative, int aperture);
QX_HOST_EXPORT bool AddTextObject(const mware::TTextObject& text);
QX_HOST_EXPORT bool AddTextObjectByHandle(int& board, int& layer, const mware::TTextObject& text);
QX_HOST_EXPORT bool AddArcObject(double& cx, double& cy, double& radius, double& start,
                                 double& end);
QX_HOST_EXPORT bool AddArcObjectByHandle(int& board, int& layer, double& cx, double& cy,
                                         double& radius, double& start, double& end,
                                         int aperture);
// The arc forms from points answer false (nothing added) for a start or end point on the
// centre.
QX_HOST_EXPORT bool AddArcObjectCoods(double& cx, double& cy, bool clockwise, double& radius,
                                      double& sx, double& sy, double& ex, double& ey);
QX_HOST_EXPORT bool AddArcObjectCoodsByHandle(int& board, int& layer, double cx, double cy,
                                              bool clockwise, double radius, double sx, double sy,
                                              double ex, double ey, int aperture);

// Files, Gerber output and file properties ------------------------------------------------------
// 0 loaded, 1 the file held nothing to draw, 2 failure.
QX_HOST_EXPORT int LoadGerberFromFile(const AnsiString& path, int aperture, double& offset_x,
                                      double& offset_y, int board, int& layer, bool stroke);
QX_HOST_EXPORT void GerberSetAndOut(const std::vector<cutils::TAperture>& apertures,
                                    const cutils::TGerber274Param& param,
                                    const cutils::macro_table& macros, const AnsiString& path,
                                    const AnsiString& layer_name,
                                    const std::vector<TGeomStructure1>& paths);
QX_HOST_EXPORT void GerberSetAndOutWithOffset(const std::vector<cutils::TAperture>& apertures,
                                              const cutils::TGerber274Param& param,
                                              const cutils::macro_table& macros,
                                              const AnsiString& path, const AnsiString& layer_name,
                                              const std::vector<TGeomStructure1>& paths,
                                              double& offset_x, double& offset_y);
QX_HOST_EXPORT bool FileExistsEx(const AnsiString& path);
// Kind 1 "Comments" ... 10 "ProductVersion" of the program file; "-" otherwise.
QX_HOST_EXPORT AnsiString& GetFileProperty(unsigned kind, AnsiString& out);

// Units, messages and settings access -----------------------------------------------------------
// Display unit 0 inch, 1 millimetre; display value = internal value x ratio.
QX_HOST_EXPORT double GetUnitRatio();
QX_HOST_EXPORT AnsiString& GetCurrentUnit(AnsiString& out);
QX_HOST_EXPORT double ConvertValueToDisplay(double& value);
QX_HOST_EXPORT double ConvertValueToInner(double& value);
QX_HOST_EXPORT AnsiString& GetFormatedString(double& value, AnsiString& out);
QX_HOST_EXPORT AnsiString& GetPublicMessage(int number, AnsiString& out);
QX_HOST_EXPORT AnsiString& GetMessageDefFile(AnsiString& out);
QX_HOST_EXPORT AnsiString& GetCaptionTextDefFileName(AnsiString& out);
QX_HOST_EXPORT AnsiString& GetCommDocPath(AnsiString& out);
// Settings: a missing file, section or key, and an empty value, read as missing (0, output
// unchanged). The writers answer 1, or 0 when writing failed.
QX_HOST_EXPORT int GetIniValueEx(const AnsiString& file, const AnsiString& section,
                                 const AnsiString& key, AnsiString& value);
QX_HOST_EXPORT int WriteIniValueEx(const AnsiString& file, const AnsiString& section,
                                   const AnsiString& key, const AnsiString& value);
QX_HOST_EXPORT int GetIniValue(const AnsiString& section, const AnsiString& key,
                               AnsiString& value);
QX_HOST_EXPORT bool GetIniValueAnsiString(const AnsiString& section, const AnsiString& key,
                                          AnsiString& value);
QX_HOST_EXPORT int WriteIniValue(const AnsiString& section, const AnsiString& key,
                                 const AnsiString& value);
QX_HOST_EXPORT int GetIniValueDouble(const AnsiString& section, const AnsiString& key,
                                     double& value);
QX_HOST_EXPORT int GetIniValueInteger(const AnsiString& section, const AnsiString& key,
                                      int& value);
// Only "1" (true) and "0" (false) are read.
QX_HOST_EXPORT int GetIniValueBool(const AnsiString& section, const AnsiString& key, bool& value);
QX_HOST_EXPORT int WriteIniValueBool(const AnsiString& section, const AnsiString& key, bool value);
// A null or empty file name means the program settings file.
QX_HOST_EXPORT int GetIniValueDoubleEx(const char* file, const char* section, const char* key,
                                       double& value);
QX_HOST_EXPORT int GetIniValueIntegerEx(const char* file, const char* section, const char* key,
                                        int& value);
QX_HOST_EXPORT int GetIniValueBoolEx(const char* file, const char* section, const char* key,
                                     bool& value);

// View and preview drawing ----------------------------------------------------------------------
QX_HOST_EXPORT void Draw_SelectedGeomsEx(int mode);
QX_HOST_EXPORT void Draw_UnSelectedGeomsEx();
// Draws the preview list on the view and its bitmap, then empties it.
QX_HOST_EXPORT void PrevGeomsDraw();
QX_HOST_EXPORT void ClearAllPrevs();
// n = 0: the handles of every preview entry; n > 0: of entry n. False for an empty list or n
// not below its size.
QX_HOST_EXPORT bool GetPrevRegistInfos(unsigned n, std::vector<int>& boards,
                                       std::vector<int>& layers, std::vector<int>& objects);
QX_HOST_EXPORT void ChangeDrawStyle(int style);
QX_HOST_EXPORT int GetDrawStyle();
QX_HOST_EXPORT void init_rubber();
QX_HOST_EXPORT void ZoomAtPoint(bool zoom_in, double& x, double& y);
QX_HOST_EXPORT void ViewAtPoint(double& x, double& y);
QX_HOST_EXPORT void GetSystemColor1(int& grid, int& grouping, int& rubber_band, int& background,
                                    int& frame);
// Lays a copy of the picture under the drawing, top-left corner at (x, y), `size` millimetres
// over `pixels` pixels (pixels must be above 0).
QX_HOST_EXPORT void DrawBitmapToBackground(const QImage& picture, double& x, double& y,
                                           double size, int pixels);
QX_HOST_EXPORT void FreeBitmapToBackground();
QX_HOST_EXPORT void ViewContoureLayer(int& kind, const std::vector<std::pair<long, long>>& layers,
                                      bool& side);
QX_HOST_EXPORT void StopViewContoureLayer();

// Core document access and preview drawing --------------------------------------------------------
// Element result codes: -1 not found, 0 a flash, 1 a line, 2 an arc.
QX_HOST_EXPORT void core_open_db(int& board, int& layer, bool solder_side,
                                 std::vector<mware::TToolPInfo>& out);
QX_HOST_EXPORT int core_get_element(int& board, int& layer, int& object, unsigned element,
                                    std::vector<cutils::TutilsPath>& out);
QX_HOST_EXPORT void core_start_draw(int& board, int& layer, int& object, unsigned element);
QX_HOST_EXPORT void core_set_draw_element(int& board, int& layer, int& object, unsigned element,
                                          int colour);
QX_HOST_EXPORT void core_unset_draw_element(int& board, int& layer, int& object,
                                            unsigned element);
QX_HOST_EXPORT void core_end_draw();
QX_HOST_EXPORT void core_clear_draw_elements();
QX_HOST_EXPORT void core_clear_cam_objects();
QX_HOST_EXPORT void core_close_db();
QX_HOST_EXPORT bool core_get_cam_flag();
QX_HOST_EXPORT void core_SetPointsLine(double& x1, double& y1, double& x2, double& y2);
QX_HOST_EXPORT void core_UnSetPointsLine();
QX_HOST_EXPORT mware::db_cad2* core_GetDBCore();
QX_HOST_EXPORT int core_GetPatternsSize(int& board, int& layer);
QX_HOST_EXPORT bool core_GetPatterns(int& board, int& layer, mware::patterns_type& patterns);
QX_HOST_EXPORT int core_get_correct_dxf_errors(bool s1, bool s2, bool s3, bool s4, bool s5,
                                               bool s6, bool s7, bool s8, bool s9, bool s10,
                                               double d1, double d2,
                                               const mware::TProp_Cad& props);

// Geometry helper functions -------------------------------------------------------------------------
QX_HOST_EXPORT double get_distance(double& x1, double& y1, double& x2, double& y2);
// 0 the end A, 1 the end B, 2 the foot of the perpendicular.
QX_HOST_EXPORT int get_short_distance(double& ax, double& ay, double& bx, double& by, double& px,
                                      double& py, double& x, double& y, double& distance);
QX_HOST_EXPORT int get_check_vertline(double& ax, double& ay, double& bx, double& by, double& px,
                                      double& py, double& x, double& y, double& distance);
QX_HOST_EXPORT int get_circumference(double& radius, double& start, double& end, double& length);
QX_HOST_EXPORT bool get_tangent_to_arc(double& cx, double& cy, double& radius, double& px,
                                       double& py, double& x1, double& y1, double& x2,
                                       double& y2);
QX_HOST_EXPORT void get_rotaterpoint(double& x, double& y, double& angle, double& out_x,
                                     double& out_y);
QX_HOST_EXPORT void get_arc_r_xy(double& radius, double& cx, double& cy, double angle,
                                 double& x, double& y);
QX_HOST_EXPORT double match_coodinates(const TPointList& a, const TPointList& b);
QX_HOST_EXPORT double eq_threshold();
QX_HOST_EXPORT int geom_distance_rect(const cutils::TutilsLine& a, const cutils::TutilsLine& b,
                                      double& distance);
QX_HOST_EXPORT bool geom_line_line_cross(const usrcl::geometric::line2<double>& a,
                                         const usrcl::geometric::line2<double>& b, double& x,
                                         double& y);
QX_HOST_EXPORT int geom_line_arc_cross(const usrcl::geometric::line2<double>& line,
                                       const usrcl::geometric::arc2<double>& arc, double& x1,
                                       double& y1, double& x2, double& y2);
QX_HOST_EXPORT int geom_arc_arc_cross(const usrcl::geometric::arc2<double>& a,
                                      const usrcl::geometric::arc2<double>& b, double& x1,
                                      double& y1, double& x2, double& y2);
QX_HOST_EXPORT int geom_line_line_angle(const cutils::TutilsLine& a, const cutils::TutilsLine& b,
                                        double& angle);
// 1 every point of A inside polygon B, 2 none, 0 partly or touching.
QX_HOST_EXPORT int geom_chk_fig_in(const TPointList& a, const TPointList& b, int strict);
QX_HOST_EXPORT int geom_intersection_vertices_line(const std::vector<cutils::TutilsPath>& paths,
                                                   const cutils::TutilsLine& extent, bool flag,
                                                   const cutils::TutilsLine& element, int strict);
QX_HOST_EXPORT int geom_chk_fig_in1(const std::vector<cutils::TutilsPath>& paths,
                                    const cutils::TutilsLine& extent, bool flag,
                                    const cutils::TutilsLine& element, int strict);
