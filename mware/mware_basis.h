#pragma once

// The CAD database: the one object through which the commands, the view, the CAM conversions,
// the file commands and the host API read and change the open document. It keeps the four
// models (document_models), the undo buffer of the main model, the board templates, the view's
// colours, grid, marks and paper, and the database's own texts, and answers the layer queries.
//
// Only the user-interface thread calls it. It shows no message: failures are return values
// (false, 0, -1) and leave the document unchanged.
//
// Boards, layers and patterns are "live" when neither their deleted mark nor their
// creation-undone mark is set; dead ones stay in their containers for undo and every query
// skips them. Handles: a board by its handle, a layer by (board handle, layer handle), a
// pattern by its id within the layer.

#include "mware/artwork_loading.h"
#include "mware/background_picture.h"
#include "mware/cad_folder.h"
#include "mware/contour_records.h"
#include "mware/database_texts.h"
#include "mware/db_cad2.h"
#include "mware/document_models.h"
#include "mware/document_notices.h"
#include "mware/edge_runs.h"
#include "mware/element_information.h"
#include "mware/loop_correction.h"
#include "mware/loop_correction_driver.h"
#include "mware/mark_points.h"
#include "mware/pattern_lists.h"
#include "mware/pick_index.h"
#include "mware/process_hatching.h"
#include "mware/process_model_state.h"
#include "mware/process_time.h"
#include "mware/prop_cad.h"
#include "mware/selected_geoms.h"
#include "mware/text_object.h"
#include "mware/undo_records.h"
#include "mware/view_records.h"

#include "usrcl/geometric2/point_mark.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/io/composite2_prim.h"
#include "usrcl/io/utils_geom.h"

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace mware {

// Results of mware_basis::CutSegment.
enum : int {
    cut_done = 0,           // cut, or nothing to cut
    cut_too_many_edges = 1, // a whole figure of more than three edges was picked
    cut_no_such_edge = 2,
    cut_filled = 3, // closed filled figures are not cut
    cut_failed = 4, // a cut point lies on the arc's centre
};

class mware_basis : public document_models {
public:
    using pattern_type = db_cad2::pattern_type;
    using layer_type = db_cad2::layer_type;
    using board_type = db_cad2::board_type;
    using chain_type = db_cad2::figure_type::polyarc_type;
    using object_list = std::vector<std::pair<int, cutils::TutilsPath>>;

    mware_basis();

    // Undo buffer and recording ----------------------------------------------------------------
    //
    // Commands record their changes in a mware::UndoTransaction (undo_transaction.h), which
    // opens and closes the step; UndoStart and UndoStop are its steps, used alone only by the
    // tests of the recording itself.

    bool undo_recording = false; // on between UndoStart and UndoStop
    // The steps, read only: the database alone changes them.
    const TUndoRedoBuffer& UndoBuffer() const { return undo_buffer; }

    // The undo value (the position, -1 when 0) and the redo value (the position, -1 when at the
    // end); both -1 when the buffer holds no step.
    void GetUndoRedoPositions(int& undo, int& redo) const;
    void ClearUndoBuffer();
    void DropUndoSteps();
    // Drops the history and removes what stayed undone, so a loaded document starts afresh.
    void ForgetUndoHistory(int& undo, int& redo);
    void ForgetUndoHistory() { ForgetUndoHistory(props_.undo_position, props_.redo_position); }
    // Opens a step: drops the steps behind the position, appends an empty step, makes it the
    // position and switches recording on.
    void UndoStart();
    // Stores the pending pattern unit into the last step and switches recording off.
    void UndoStop();
    // Records one change of the step being recorded (kind undo_added or undo_deleted); board and
    // layer units (no ids) are stored at once, pattern units collect while board, layer and kind
    // stay the same. Returns the step number to stamp into the patterns changed.
    int RecordUndoUnit(int kind, int board_handle, int layer_handle, const std::list<long>& ids);
    // The name of the step the next undo (redo) takes; empty when there is none or it has none.
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    bool TakeUndoStep(TProcessUnit& out);
    bool TakeRedoStep(TProcessUnit& out);
    // Undo or redo one step of the main model, then refill the snapshot; false (snapshot
    // untouched) when there is no step to take.
    bool DoUndo(TProp_Cad& props);
    bool DoRedo(TProp_Cad& props);
    bool DoUndo() { return DoUndo(props_); }
    bool DoRedo() { return DoRedo(props_); }
    // Removes undone boards, layers and patterns from the main model for good.
    void PurgeUndoneObjects();
    // Drops the steps after the position and removes what they had added, so that a change
    // undone by the program itself (a repair made only for one conversion) cannot be redone.
    // The snapshot (its counts and redo position) follows, with its notice.
    void DropRedoSteps();

    // Settings, templates and reset ------------------------------------------------------------

    std::vector<TCadFolder> templates;
    std::vector<TColor> new_layer_colors;
    int next_new_layer_color = 0;
    int name_sequence = 1; // suffix for a loaded layer whose name the board already has
    int operation_counter = 0;
    TLoadProgressTexts progress_texts;
    std::vector<std::string> labels; // names of the point kinds and datums, index 0 empty

    // Takes the templates, sets up the texts in the user's language and builds the first empty
    // document; `templates` comes back with the handles of the boards and layers built. The
    // folder is not used: the database keeps no file. `result` is 0.
    void InitDatabase(TProp_Cad& props, std::vector<TCadFolder>& templates,
                      const std::string& folder, int& result);
    void InitDatabase(std::vector<TCadFolder>& templates, const std::string& folder, int& result) {
        InitDatabase(props_, templates, folder, result);
    }
    // As InitDatabase, with the label language given.
    void InitDatabase(TProp_Cad& props, std::vector<TCadFolder>& templates, int primary_language);
    void InitDatabase(std::vector<TCadFolder>& templates, int primary_language) {
        InitDatabase(props_, templates, primary_language);
    }
    void SetTemplates(const std::vector<TCadFolder>& templates);
    // A fresh, empty document from the templates, with no history.
    void ResetDocument(TProp_Cad& props);
    // The same into the database's own snapshot, which starts afresh with the new document: its
    // boards are numbered from the first again, not after those it listed.
    void ResetDocument();
    // Appends one board per template to the main model and to the snapshot.
    void BuildBoardsFromTemplates(TProp_Cad& props);

    // Property snapshot ------------------------------------------------------------------------
    //
    // The database keeps the one snapshot of the document's boards and layers (with their counts
    // and the undo and redo positions), refills it after every change it makes and tells its
    // listeners (document_listener.h) once per change. Readers take Props(); changes go through
    // the operations below, which write the entries back into the main model and notify, or
    // through UndoTransaction::Props within an undo step. No caller holds the snapshot to change
    // it in place.
    //
    // An operation that takes a snapshot to refill (`TProp_Cad& props`) has, where the program
    // calls it so, a form without it that refills the database's own snapshot and tells its
    // listeners; the form with it, given another snapshot, fills that one as a reading as well.

    const TProp_Cad& Props() const { return props_; }
    // Listens until the subscription goes.
    [[nodiscard]] DocumentNotices::Subscription Subscribe(DocumentListener& listener) {
        return notices_.Subscribe(listener);
    }

    // The visible flag of the layer with the handles (every match); of every layer.
    void SetLayerVisible(int board_handle, int layer_handle, bool visible);
    void SetAllLayersVisible(bool visible);
    // The draw-priority flag on that layer alone.
    void GiveLayerPriority(int board_handle, int layer_handle);
    // Replaces the snapshot's boards by those given (the plug-ins' whole-snapshot write) and
    // writes them back; the plug-ins' own two lists are taken as they come.
    void ReplaceProps(const TProp_Cad& props);
    // Lets `edit` change snapshot entries, then writes them back, refills and notifies once.
    void EditProps(const std::function<void(TProp_Cad&)>& edit);

    // Refills the snapshot from the main model, counting each live layer's patterns; for the
    // database's own snapshot a change that notifies, for another one only a reading (the own
    // snapshot untouched, nothing told).
    void CollectProps(TProp_Cad& props);
    void CollectProps() { CollectProps(props_); }
    // Writes names, colours, switches, Gerber parameters and aperture tables of `props` back
    // into the main model (rebuilding the pens of boards whose aperture-changed flag is set)
    // and notifies; the database's snapshot follows when `props` is another one.
    void ApplyProps(TProp_Cad& props);
    // ApplyProps and CollectProps of the database's own snapshot, told as one change.
    void CommitProps();
    // Refills the snapshot and its undo and redo positions after a change of the main model.
    void RefreshSnapshot(TProp_Cad& props);
    void RefreshSnapshot() { RefreshSnapshot(props_); }

    // The compacted copy of the main model (live boards, layers and patterns; patterns numbered
    // afresh) in the process model; the spare model emptied. True when it holds a pattern.
    bool BuildCompactModel() override;

    // Layer counts and extents -----------------------------------------------------------------

    // Exchange paths of the chosen kinds of live patterns; board or layer handle 0 selects all.
    int CountLayerPaths(int board_handle, int layer_handle, int kinds) const;
    // The live-pattern count of the latest CollectProps; false (count untouched) for no layer.
    bool GetLayerObjectNum(int board_handle, int layer_handle, int& count) const;
    bool CollectLayerPatternRefs(int board_handle, int layer_handle,
                                 std::vector<const pattern_type*>& refs, int& elements) const;
    // Pattern records of the main model (0) or the process model (1), dead ones included; -1
    // for any other model.
    int CountPatterns(int model) const;
    bool GetLayerExtents(double& min_x, double& min_y, double& max_x, double& max_y,
                         int board_handle, int layer_handle, bool flashes_only);
    // Always true; the paper rectangle when nothing counts.
    bool GetDrawingExtents(double& min_x, double& min_y, double& max_x, double& max_y,
                           int board_handle, bool visible_only);

    // Layer content queries (main model) -------------------------------------------------------

    bool CopyLayerPatterns(int board_handle, int layer_handle, patterns_type& out,
                           int& elements) const;
    bool CopyLayerPatternsExpandingFlashes(int board_handle, int layer_handle, patterns_type& out,
                                           int& elements) const;
    bool CopyLayerFlashes(int board_handle, int layer_handle, patterns_type& out,
                          int& elements) const;
    bool GetLayerPatterns(int board_handle, int layer_handle,
                          std::vector<cutils::TGeomStructure1>& out, int& elements) const;
    // The same of the patterns `keep` takes only: the others are neither converted nor counted.
    using pattern_filter = std::function<bool(const pattern_type&)>;
    bool GetLayerPatternsWhere(int board_handle, int layer_handle, const pattern_filter& keep,
                               std::vector<cutils::TGeomStructure1>& out, int& elements) const;
    bool GetLayerPatternsEx(int board_handle, int layer_handle, int filter,
                            std::vector<cutils::TGeomStructure1>& out, int& elements) const;
    bool GetLayerObjects(int board_handle, int layer_handle, object_list& out, int& elements) const;
    bool GetLayerObjectsEx(int board_handle, int layer_handle, int filter, object_list& out,
                           int& elements) const;
    bool LayerHasPatterns(int board_handle, int layer_handle) const;
    // Centre-line segments of the pen-drawn chains and polygons, one path per pattern.
    bool GetLayerPolygonSegments(int board_handle, int layer_handle, object_list& out,
                                 int& elements) const;
    // Closed outline loops of the layer's copper, each with its source; see layer_outlines.h.
    bool GetLayerPolygonOutlineSegments(int board_handle, int layer_handle,
                                        std::vector<chain_type>& loops,
                                        std::vector<cutils::TutilsLine>& source_segments,
                                        std::vector<std::pair<long, int>>& sources,
                                        std::vector<unsigned>& part_counts,
                                        std::vector<long>& group_numbers,
                                        std::vector<int>& codes) const;

    // Pattern ids of the small arc loops of the first layer (closed, fewer than three vertices:
    // round and oval pads) that cut through a pattern of the second layer; `ids` is replaced.
    void FindCrossingArcLoops(int board_handle, int layer_handle, int other_board, int other_layer,
                              std::list<long>& ids) const;

    // Layers and artwork ------------------------------------------------------------------------

    // Adds an empty layer of that name to the board, coloured with the next new-layer colour;
    // `new_handle` receives its handle. Recorded while undo recording is on; the snapshot is
    // refreshed. Nothing happens (and the result is still true) when no board has the handle.
    bool AddLayerToBoard(int board_handle, const std::string& name, int& new_handle,
                         TProp_Cad& props);
    bool AddLayerToBoard(int board_handle, const std::string& name, int& new_handle) {
        return AddLayerToBoard(board_handle, name, new_handle, props_);
    }
    // Puts a new board first in the main model, with the aperture table, its pens (one per
    // aperture, in order), the Gerber parameters and macros, the name and the kind; always true.
    bool AddArtworkBoard(const std::vector<cutils::TAperture>& apertures,
                         const cutils::TGerber274Param& param, const cutils::macro_table& macros,
                         const std::string& name, int board_type, TProp_Cad& props,
                         int& new_handle);
    bool AddArtworkBoard(const std::vector<cutils::TAperture>& apertures,
                         const cutils::TGerber274Param& param, const cutils::macro_table& macros,
                         const std::string& name, int board_type, int& new_handle) {
        return AddArtworkBoard(apertures, param, macros, name, board_type, props_, new_handle);
    }
    // Marks the board of the main model deleted, records it while undo recording is on and
    // refreshes the snapshot; false when no live board has the handle.
    bool DeleteBoard(int board_handle, TProp_Cad& props);
    bool DeleteBoard(int board_handle) { return DeleteBoard(board_handle, props_); }
    // One new layer per non-empty figure list on the board, filled with the list's figures.
    // Region pairs (clear region code, code of the dark region around it) give clear figures
    // their group numbers; the first new layer is numbered afresh by containment. False when
    // no board has the handle, on a cancel or on a figure of unknown kind; the document then
    // shows no new layer.
    bool LoadArtworkLayers(const std::vector<cutils::TGeometricDatasComposite>& lists,
                           const std::vector<std::pair<int, int>>& region_pairs, int board_handle,
                           TProp_Cad& props, const load_progress_callback& progress);
    bool LoadArtworkLayers(const std::vector<cutils::TGeometricDatasComposite>& lists,
                           const std::vector<std::pair<int, int>>& region_pairs, int board_handle,
                           const load_progress_callback& progress) {
        return LoadArtworkLayers(lists, region_pairs, board_handle, props_, progress);
    }
    // Artwork into an existing live layer: flashes drawn with their pens and chains (with their
    // pen, or without for -1), registered with the kept registered list, the layer's regions
    // numbered, the snapshot refreshed. The region pairs are not used. False when the board or
    // layer is missing, the list is empty, on a cancel, or on a flash without pen or a figure of
    // another kind; the layer then keeps what it held.
    bool LoadFiguresIntoLayer(const cutils::TGeometricDatasComposite& list,
                              const std::vector<std::pair<int, int>>& region_pairs,
                              int board_handle, int layer_handle, TProp_Cad& props,
                              const load_progress_callback& progress);
    bool LoadFiguresIntoLayer(const cutils::TGeometricDatasComposite& list,
                              const std::vector<std::pair<int, int>>& region_pairs,
                              int board_handle, int layer_handle,
                              const load_progress_callback& progress) {
        return LoadFiguresIntoLayer(list, region_pairs, board_handle, layer_handle, props_,
                                    progress);
    }
    // The chains of the list as machining paths of an existing live layer (see machining_path
    // for the polarity choice and the direction), drawn with the pen at the story number (pen -1:
    // without pen), registered keeping or replacing the registered list. False as for
    // LoadFiguresIntoLayer, and for any figure that is not a chain.
    bool LoadPathsIntoLayer(const cutils::TGeometricDatasComposite& list,
                            const std::vector<std::pair<int, int>>& region_pairs, int board_handle,
                            int layer_handle, int pen_index, int polarity, int story,
                            bool dark_forward, TProp_Cad& props,
                            const load_progress_callback& progress, bool keep);
    bool LoadPathsIntoLayer(const cutils::TGeometricDatasComposite& list,
                            const std::vector<std::pair<int, int>>& region_pairs, int board_handle,
                            int layer_handle, int pen_index, int polarity, int story,
                            bool dark_forward, const load_progress_callback& progress, bool keep) {
        return LoadPathsIntoLayer(list, region_pairs, board_handle, layer_handle, pen_index,
                                  polarity, story, dark_forward, props_, progress, keep);
    }
    // Numbers the layer's closed filled chains from its next group number (see
    // number_filled_regions).
    void NumberLayerRegions(int board_handle, int layer_handle);
    // Adds an empty layer of that name, colours and layer type to the board; `new_handle`
    // receives its handle. False (nothing written) when no board has the handle.
    bool AddNewLayer(int board_handle, const std::string& name, TColor colour, int layer_type,
                     int& new_handle, TProp_Cad& props);
    bool AddNewLayer(int board_handle, const std::string& name, TColor colour, int layer_type,
                     int& new_handle) {
        return AddNewLayer(board_handle, name, colour, layer_type, new_handle, props_);
    }

    // Registering geometry (main model) ----------------------------------------------------------

    // Gives each pattern of the list the layer's next id, its closed, filled and positive bits
    // from its figure (a kind only where none is set) and, when filled, the layer's next group
    // number; appends copies to the layer, lists them in the registered list (emptied first
    // unless `keep`) and records one add unit while recording. False for an empty list or no
    // layer with the handles.
    bool RegisterLayerPatterns(int board_handle, int layer_handle,
                               std::list<pattern_type>& patterns, bool keep);
    // As RegisterLayerPatterns for placed copies: the operation counter becomes each pattern's
    // operation number, the shape bits and group numbers stay as copied, the registered list is
    // kept.
    bool RegisterPlacedPatterns(int board_handle, int layer_handle,
                                std::list<pattern_type>& patterns);
    int OperationCounter() const { return operation_counter; }
    // Board totals from the live-pattern and element counts of the board's layer records.
    static void RecountBoardTotals(Prop_Board& board);
    // Binds every registered-list entry again to its pattern, found by its handles in the main
    // model; entries whose pattern is gone keep their reference.
    void RefreshRegisteredGeoms();

    // Adding geometry (main model) ---------------------------------------------------------------

    // Exchange paths with their pen indexes (-1 none) into the layer; false when no layer has
    // the handles. Paths without vertices, with a pen outside the board's apertures or of a
    // one-vertex kind other than arc, text and flash make no pattern.
    bool AddPathsToLayer(const object_list& paths, int board_handle, int layer_handle,
                         TProp_Cad& props);
    bool AddPathsToLayer(const object_list& paths, int board_handle, int layer_handle) {
        return AddPathsToLayer(paths, board_handle, layer_handle, props_);
    }
    // As AddPathsToLayer; filled closed paths take their group number from the pairs (first
    // element for a dark path naming itself first, a clear one naming itself second). False
    // for an empty path vector.
    bool AddPathsWithGroups(const object_list& paths,
                            const std::vector<std::pair<long, long>>& group_pairs, int board_handle,
                            int layer_handle, TProp_Cad& props);
    bool AddPathsWithGroups(const object_list& paths,
                            const std::vector<std::pair<long, long>>& group_pairs, int board_handle,
                            int layer_handle) {
        return AddPathsWithGroups(paths, group_pairs, board_handle, layer_handle, props_);
    }
    // Each path into the layer its own handles name; paths of missing layers are skipped.
    bool AddPathsToTheirLayers(const object_list& paths, TProp_Cad& props);
    bool AddPathsToTheirLayers(const object_list& paths) {
        return AddPathsToTheirLayers(paths, props_);
    }
    bool AddTextObject(int board_handle, int layer_handle, const TTextObject& text,
                       TProp_Cad& props);
    bool AddTextObject(int board_handle, int layer_handle, const TTextObject& text) {
        return AddTextObject(board_handle, layer_handle, text, props_);
    }
    // A flash with the board's pen at `pen_index`, or drawn without pen when the index names
    // no pen. Successive flashes gather in the registered list.
    bool AddFlash(int board_handle, int layer_handle, double x, double y, bool negative,
                  int pen_index, TProp_Cad& props);
    bool AddFlash(int board_handle, int layer_handle, double x, double y, bool negative,
                  int pen_index) {
        return AddFlash(board_handle, layer_handle, x, y, negative, pen_index, props_);
    }
    bool AddOpenPolyline(int board_handle, int layer_handle,
                         const std::vector<std::pair<double, double>>& points, int pen_index,
                         TProp_Cad& props);
    bool AddOpenPolyline(int board_handle, int layer_handle,
                         const std::vector<std::pair<double, double>>& points, int pen_index) {
        return AddOpenPolyline(board_handle, layer_handle, points, pen_index, props_);
    }
    bool AddClosedPolyline(int board_handle, int layer_handle,
                           const std::vector<std::pair<double, double>>& points, int pen_index,
                           bool filled, TProp_Cad& props);
    bool AddClosedPolyline(int board_handle, int layer_handle,
                           const std::vector<std::pair<double, double>>& points, int pen_index,
                           bool filled) {
        return AddClosedPolyline(board_handle, layer_handle, points, pen_index, filled, props_);
    }
    bool AddArc(int board_handle, int layer_handle, double center_x, double center_y, double radius,
                double start_angle, double end_angle, int pen_index, TProp_Cad& props);
    bool AddArc(int board_handle, int layer_handle, double center_x, double center_y, double radius,
                double start_angle, double end_angle, int pen_index) {
        return AddArc(board_handle, layer_handle, center_x, center_y, radius, start_angle,
                      end_angle, pen_index, props_);
    }
    // Throws std::runtime_error (nothing added) when an end point lies on the centre.
    bool AddArcByPoints(int board_handle, int layer_handle, double center_x, double center_y,
                        bool clockwise, double radius, double start_x, double start_y, double end_x,
                        double end_y, int pen_index, TProp_Cad& props);
    bool AddArcByPoints(int board_handle, int layer_handle, double center_x, double center_y,
                        bool clockwise, double radius, double start_x, double start_y, double end_x,
                        double end_y, int pen_index) {
        return AddArcByPoints(board_handle, layer_handle, center_x, center_y, clockwise, radius,
                              start_x, start_y, end_x, end_y, pen_index, props_);
    }
    void AddPointMarks(int board_handle, int layer_handle,
                       const std::vector<Usrgeoms2::TPointMark<double>>& marks, TProp_Cad& props);
    void AddPointMarks(int board_handle, int layer_handle,
                       const std::vector<Usrgeoms2::TPointMark<double>>& marks) {
        AddPointMarks(board_handle, layer_handle, marks, props_);
    }
    // Parallel copies of the selected segment, or concentric copies of the selected arc, on
    // the side of the pick point; true when at least one copy was added.
    bool AddSegmentOffsets(const double& pick_x, const double& pick_y, const double& distance,
                           int count, TProp_Cad& props);
    bool AddSegmentOffsets(const double& pick_x, const double& pick_y, const double& distance,
                           int count) {
        return AddSegmentOffsets(pick_x, pick_y, distance, count, props_);
    }

    // One chain or arc registered as a new pattern (the purge runs first). Too few points (2
    // open, 3 closed) or no layer with the handles: false.
    bool RegisterOpenPolyline(int board_handle, int layer_handle,
                              const std::vector<std::pair<double, double>>& points, int pen_index,
                              bool keep);
    bool RegisterClosedPolyline(int board_handle, int layer_handle,
                                const std::vector<std::pair<double, double>>& points, int pen_index,
                                bool filled, bool keep);
    // A full circle (0 to 2 pi) is closed and takes the layer's next group number.
    bool RegisterArc(int board_handle, int layer_handle, double center_x, double center_y,
                     double radius, double start_angle, double end_angle, int pen_index, bool keep);
    bool RegisterArcByPoints(int board_handle, int layer_handle, double center_x, double center_y,
                             bool clockwise, double radius, double start_x, double start_y,
                             double end_x, double end_y, int pen_index);

    // Deletes by marking what the target list (true) or the selection names; entries naming
    // single elements of an unfilled pattern cut it, the other elements coming back as
    // patterns of their own. True when a pattern got the deleted mark.
    bool DeleteListedGeoms(bool target_list);

    // Clears the deletion stamps left by steps that were undone and dropped (see
    // listed_deletion.cpp); the next deletion after a step closes runs it first.
    void ClearStaleDeleteStamps();

    // Deleting (main model) ----------------------------------------------------------------------

    // The selection (or the target list) deleted by marking and emptied; the snapshot refilled.
    // False, nothing refilled, when nothing was deleted.
    bool DeleteSelectedGeoms(TProp_Cad& props);
    bool DeleteSelectedGeoms() { return DeleteSelectedGeoms(props_); }
    bool DeleteTargetGeoms(TProp_Cad& props);
    bool DeleteTargetGeoms() { return DeleteTargetGeoms(props_); }
    // Deletes the live pattern of the handles through the selection, which ends empty; false
    // when the layer has no such pattern.
    bool DeletePatternById(int board_handle, int layer_handle, long id, TProp_Cad& props);
    bool DeletePatternById(int board_handle, int layer_handle, long id) {
        return DeletePatternById(board_handle, layer_handle, id, props_);
    }
    // Marks the live layer deleted (its patterns stay as they are) and records it; false when
    // no live layer has the handles.
    bool DeleteLayer(int board_handle, int layer_handle, TProp_Cad& props);
    bool DeleteLayer(int board_handle, int layer_handle) {
        return DeleteLayer(board_handle, layer_handle, props_);
    }

    // Texts to outlines (main model) --------------------------------------------------------------

    // The glyph outlines of a text in its font (closed chains, holes negative; open strokes for
    // the stroke font). The program installs it: the fonts are drawn by the view's code. While
    // unset, texts have no outlines.
    using text_outline_service = std::function<void(
        const mware_basis&, const db_cad2::figure_type::text_type&, std::vector<chain_type>&)>;
    text_outline_service text_outline_chains;
    // Adds the outlines of the live text pattern with the id to its layer as chain figures
    // without pen (closed, filled and positive from each outline), recorded as one add unit:
    // each outer outline opens a fill group of its own and the holes after it join it; holes
    // before any outline join the first. The caller deletes the text in the same undo step.
    // Nothing changes for a pattern that is no text or a text without outlines; an id of no
    // live pattern only refills the snapshot.
    void ConvertTextToOutline(int board_handle, int layer_handle, long pattern_id,
                              TProp_Cad& props);
    void ConvertTextToOutline(int board_handle, int layer_handle, long pattern_id) {
        ConvertTextToOutline(board_handle, layer_handle, pattern_id, props_);
    }

    // Transforming the listed geometry (main model) ----------------------------------------------
    //
    // Each builds transformed copies as new patterns of their sources' layers (single edges cut
    // out of their chains), deletes the sources by marking when `move` is set, records both in
    // the open step, renumbers the fills of the first layer changed, empties the list worked on
    // and refills the snapshot. True when a copy was made.

    // Mirror of the target list about the axis through the two points; false (the targets kept)
    // when the list is empty or the points are one.
    bool MirrorTargets(double x1, double y1, double x2, double y2, bool move, TProp_Cad& props);
    bool MirrorTargets(double x1, double y1, double x2, double y2, bool move) {
        return MirrorTargets(x1, y1, x2, y2, move, props_);
    }
    // Copy k of `copies` is turned by k times the angle (radians) about the centre. No copy
    // asked for: a move still deletes the sources, and the result says whether it did.
    bool RotateSelection(double cx, double cy, double angle, bool move, int copies,
                         TProp_Cad& props);
    bool RotateSelection(double cx, double cy, double angle, bool move, int copies) {
        return RotateSelection(cx, cy, angle, move, copies, props_);
    }
    // Copy k of `repeat` is moved by k times (to - from). With `transfer` and all four
    // coordinates 0, the selection goes unmoved onto the destination board and layer instead,
    // converted for its board kind (TransferSelection); `pen_index` -1 maps the pens there.
    bool MoveSelection(int board_handle, int layer_handle, double from_x, double from_y,
                       double to_x, double to_y, int pen_index, bool move, int repeat,
                       bool transfer, TProp_Cad& props);
    bool MoveSelection(int board_handle, int layer_handle, double from_x, double from_y,
                       double to_x, double to_y, int pen_index, bool move, int repeat,
                       bool transfer) {
        return MoveSelection(board_handle, layer_handle, from_x, from_y, to_x, to_y, pen_index,
                             move, repeat, transfer, props_);
    }
    // The selection copied onto the board and layer: a drill board takes round figures as holes
    // (a drill tool of their size found or added, and shared with every drill board); boards of
    // kinds 1 to 3 take filled and clear areas as their outlines; pens follow their apertures.
    // Entries the destination does not take stay on a move. False when nothing was taken.
    bool TransferSelection(int board_handle, int layer_handle, int pen_index, bool move,
                           TProp_Cad& props);
    // The aperture table given to every drill board, its pens rebuilt, and to the snapshot's
    // drill boards with their aperture-changed flag.
    void ShareDrillTools(const std::vector<cutils::TAperture>& table, TProp_Cad& props);
    // Adds the work list's copies after the sources were deleted (with `move`) and the undone
    // patterns purged; ends the edit of the list.
    bool ApplyWorkList(std::list<lb_pats>& work, bool target_list, bool move, TProp_Cad& props);
    // Binds each entry again to its pattern, found by its handles in the main model, dropping
    // those whose pattern is gone or dead.
    void RebindListedGeoms(std::vector<selected_geom>& list);
    // Drops the entries of the layer from the selection and the target list.
    void DropLayerEntries(int board_handle, int layer_handle);

    // Cutting, trimming and extending edges (main model) -----------------------------------------

    // The one selected figure's picked edge (a whole figure of one or two edges: edge 0, of three:
    // the middle one) cut at the two points: the part between them stays when the pick lies
    // between them, else the parts outside; the edges before and after it stay as figures of
    // their own. A cut_* code; the document changes only with cut_done.
    int CutSegment(double pick_x, double pick_y, double x1, double y1, double x2, double y2,
                   TProp_Cad& props);
    int CutSegment(double pick_x, double pick_y, double x1, double y1, double x2, double y2) {
        return CutSegment(pick_x, pick_y, x1, y1, x2, y2, props_);
    }
    // The pieces of one edge cut at the two points (see CutSegment); false for a cut point on an
    // arc's centre.
    static bool CutEdgeAtPoints(double pick_x, double pick_y, double x1, double y1, double x2,
                                double y2, const edge_type& edge,
                                std::vector<db_cad2::figure_type>& out);

    // Trim: the first entry's edge (see picked_edge) keeps its end at (kept_x, kept_y) and
    // ends where it meets the second entry's edge, at the crossing nearer the pick on that edge;
    // an arc is redrawn from the crossing in the given sense. False for fewer than two usable
    // entries, a closed figure to trim, the same edge twice, or an arc against a full circle or
    // a circle it never meets. The test only answers whether the crossing exists. Without a
    // crossing nothing changes, yet the selection is cleared and the result is true.
    bool TrimToEdge(double kept_x, double kept_y, double pick_x, double pick_y, bool clockwise,
                    bool test, TProp_Cad& props);
    bool TrimToEdge(double kept_x, double kept_y, double pick_x, double pick_y, bool clockwise,
                    bool test) {
        return TrimToEdge(kept_x, kept_y, pick_x, pick_y, clockwise, test, props_);
    }
    // Group trim: every entry but the last moves its end nearer to the last entry's edge onto
    // it. A closed figure or the cutting edge itself among them refuses all (false, nothing
    // changed); edges that cannot be used or never meet the cutting edge stay. The test
    // answers for the first entry.
    bool GroupTrimToEdge(bool test, TProp_Cad& props);
    bool GroupTrimToEdge(bool test) { return GroupTrimToEdge(test, props_); }
    // The first entry's edge keeps its end at (kept_x, kept_y) and reaches the target: a line
    // along its own direction, an arc along its circle. False for no usable open edge, a line
    // without length or a target on the arc's centre.
    bool ExtendToPoint(double kept_x, double kept_y, double target_x, double target_y,
                       bool clockwise, TProp_Cad& props);
    bool ExtendToPoint(double kept_x, double kept_y, double target_x, double target_y,
                       bool clockwise) {
        return ExtendToPoint(kept_x, kept_y, target_x, target_y, clockwise, props_);
    }
    // Deletes the selection and adds each new edge as a figure of its entry's board, layer and
    // pen.
    void ReplaceByEdges(const std::vector<std::pair<selected_geom, edge_type>>& edges);

    // Kinds of the patterns (main model) --------------------------------------------------------

    // Every pattern, dead ones too: a flash drawn without pen becomes kind 3 whatever it was;
    // other patterns with a pen get the kind of their figure when they have none yet.
    void UpdatePatternKinds();
    // The patterns of the board (layer handle 0: all its layers) or of one layer that have no
    // kind yet get their figure's; a flash without pen kind 3. Both handles 0: every pattern as
    // UpdatePatternKinds does.
    void UpdatePatternKindsOf(int board_handle, int layer_handle);

    // Preview list and area delete (main model) -------------------------------------------------

    // One candidate figure with its kind code and pen index (-1 none).
    using TPrevGeom = cutils::TutilsTriple<db_cad2::figure_type, int, int>;
    // The figures shown while a command runs (the candidates of a choice, a moved or turned
    // selection), and the figures a move preview started from, entry for entry.
    std::vector<TPrevGeom> preview_geoms;
    std::vector<TPrevGeom> preview_source_geoms;
    // Empties the shown preview list, then the source list.
    void ClearPreviewGeoms();
    // Selects for deletion what lies inside the rectangle (or outside it with `keep_inside`) on
    // the layer: live figures that are neither filled nor auxiliary; edges crossing the border
    // are selected one by one and their kept pieces put into the preview list (kind 4, their
    // figure's pen). The layer becomes the apply target. Returns the number of pieces; 0 for a
    // rectangle without width or height.
    int SelectAreaDelete(double x1, double y1, double x2, double y2, int board_handle,
                         int layer_handle, bool keep_inside);
    // After the selection was deleted: the kept pieces added to the apply target's layer as
    // figures of their own; the preview list emptied and the snapshot refilled.
    void AddAreaDeletePieces(TProp_Cad& props);
    void AddAreaDeletePieces() { AddAreaDeletePieces(props_); }

    // Candidates offered for a choice -------------------------------------------------------------

    // The chosen preview candidate replaces the selection: the selection is deleted and each
    // line and arc of the candidate becomes a figure of the apply target's layer with its pen.
    // An index outside the list does nothing.
    void ApplyCandidate(int index, TProp_Cad& props);
    void ApplyCandidate(int index) { ApplyCandidate(index, props_); }
    // Called at the end of every choice; nothing is left to do there.
    void EndCandidateChoice() {}
    // The arcs of the radius from the first point to the second: per centre clockwise, then
    // counter-clockwise (the minor and the major arc). Appends them to the preview list and
    // records the apply target; returns their number (2 when the points are exactly two radii
    // apart, else 4), or -1 (nothing changed) when no circle of that radius holds both points.
    int MakeArc2ptRCandidates(double x1, double y1, double x2, double y2, double radius,
                              int board_handle, int layer_handle, int pen_index);
    // The bevel candidates (see corner_bend.h) of the first two entries' lines, picked at the
    // two points, at 45 degrees: appended to the preview list as four-corner chains, the first
    // entry recorded as apply target. 0 with fewer than two entries or when candidates were
    // made; -1 for the same edge twice, an edge that cannot be used or is no line, a closed
    // figure, or no candidate.
    int MakeCornerBendCandidates(double x1, double y1, double x2, double y2, double distance);
    // Corner rounding of the first two entries' edges (see picked_edge), picked at the two
    // points, with the radius: the candidates of Utils/fillet_constructions.h. The check pass
    // returns 0 when candidates exist, else 2 with the gap between the elements written to
    // `proposed_radius` (the caller may pass its radius variable), or -1 when there is no gap to
    // propose (elements that touch, cross or nest). The build pass appends one open chain per
    // candidate to the preview list (first element, corner arc, second element) and returns 0,
    // or -1 without candidates. 0 with fewer than two entries; -1 for an edge that cannot be
    // used or a closed first figure. The first entry becomes the apply target; the document is
    // not changed.
    int MakeCornerRCandidates(double x1, double y1, double x2, double y2, double radius,
                              bool check_pass, double& proposed_radius);

    // Parts and layouts (the work model is the process model) -------------------------------------

    // `destination` becomes the live boards and layers of the main model with their properties
    // and pens, without patterns; the spare model is emptied.
    void CopyLiveStructure(db_cad2& destination);
    // Registers the selection as a part: the work model becomes the document's live structure
    // holding copies of the selected figures (single edges cut out of their chains) with new
    // ids, and its fills are grouped. With `delete_selection` the selection is deleted from the
    // document. False when nothing is selected.
    bool CopySelectionToWorkModel(bool delete_selection);
    // Copies every figure of the work model into the document's board and layer of the same
    // handles (others are dropped), turned by the angle about the base point when it is not 0
    // and moved from the base point to the insertion point, as the next placement. True when
    // the work model held a figure.
    bool PlacePart(double base_x, double base_y, double insert_x, double insert_y, double angle,
                   TProp_Cad& props);
    bool PlacePart(double base_x, double base_y, double insert_x, double insert_y, double angle) {
        return PlacePart(base_x, base_y, insert_x, insert_y, angle, props_);
    }
    // PlacePart restricted to the work model's boards of kinds 1, 3 and 9.
    bool PlaceLayout(double base_x, double base_y, double insert_x, double insert_y, double angle,
                     TProp_Cad& props);
    bool PlaceLayout(double base_x, double base_y, double insert_x, double insert_y, double angle) {
        return PlaceLayout(base_x, base_y, insert_x, insert_y, angle, props_);
    }
    bool PlaceFromWorkModel(double base_x, double base_y, double insert_x, double insert_y,
                            double angle, bool layout_only, TProp_Cad& props);
    // The next placement's operation number.
    int NextPlacementNo();

    // Element information (current model) ------------------------------------------------------

    // Appends one record per selection entry that can be described; true when any was.
    bool GetElementInformation(std::vector<TDBInformation>& out);
    // The label of a path kind; empty for 0 and kinds beyond the label table.
    std::string GetKindName(int kind) const;
    // The signed angle (radians) between the straight segments of the first two entries.
    bool GetAngleOfSelectedLines(double& angle) const;
    // The angle at the crossing of the lines, between their ends farther from it; false for
    // parallel lines.
    static bool GetLinesAngle(const usrcl::geometric::dline2& first,
                              const usrcl::geometric::dline2& second, double& angle);

    // What a window does to the selection: toggle it (the view's window selection), or add to
    // it (the rectangle selection).
    enum class window_mode { toggle, add };
    // The live patterns of `model` (no auxiliary figures) whose box lies in the window, on the
    // taken layers (visible, as a grouping mask allows). Toggling also takes the flashes, texts
    // and circles the window lies on: the hits come first in the selection with their window
    // marks, the old entries after them; what the window took out goes to the unselected-redraw
    // list; always true. Adding: new hits are appended, selected ones stay; true when any was.
    bool SelectModelInWindow(db_cad2& model, double x1, double y1, double x2, double y2,
                             window_mode mode = window_mode::toggle);
    // The toggling window on the current model.
    bool SelectInWindow(double& x1, double& y1, double& x2, double& y2);

    // Distance of two selected objects ---------------------------------------------------------

    // The distance of the two selected centre lines (or flash centres) and the clearance of
    // their copper; both 0 first, and 0 with success when the two cross or touch.
    bool GetSelectedDistance(double& distance, double& clearance) const;
    // The copper outlines of a live pattern of the main model (one element, or -1 all).
    bool GetSelectedOutlines(int board_handle, int layer_handle, int pattern_id, int element_index,
                             std::vector<chain_type>& out) const;
    // Candidate distances of every pair of edges; false (list emptied) when two cross.
    static bool GetEdgeListDistances(const usrcl::geometric::dedge_list& first,
                                     const usrcl::geometric::dedge_list& second,
                                     std::vector<double>& out);

    // Snap points of the pick's candidates: mode 0 end, mid, centre, quadrant and crossing
    // points near the mouse, mode 1 the nearest points on the elements. The snap points, their
    // kinds and the candidate list grow together; true when any was appended.
    bool CollectSnapPoints(const std::vector<selected_geom>& candidates, double x, double y,
                           double tolerance, int mode);
    // The geometry snap: the elements of live patterns on visible layers whose boxes, grown by
    // the tolerance, hold the point, through CollectSnapPoints.
    bool SnapAtPoint(double& x, double& y, double& tolerance, int mode);

    // Changing selected geometry (main model) -------------------------------------------------

    // Handles and style of the first selected entry when it is a text; the handles are 0 first.
    bool GetSelectedTextInfo(int& board_handle, int& layer_handle, int& pattern_id,
                             int& style) const;
    bool GetSelectedText(TTextObject& text) const;
    // Deletes the selection and adds the text on the first entry's layer.
    void ReplaceSelectedText(const TTextObject& text, TProp_Cad& props);
    void ReplaceSelectedText(const TTextObject& text) { ReplaceSelectedText(text, props_); }
    // The property command: outlines, single elements and flashes of the selection move to the
    // layer with the pen (closed filled outlines without pen). Texts, auxiliary figures and
    // flashes of their own shape stay where they are. True when anything moved.
    bool MoveSelectedToLayer(int& board_handle, int& layer_handle, int& pen_index,
                             TProp_Cad& props);
    bool MoveSelectedToLayer(int& board_handle, int& layer_handle, int& pen_index) {
        return MoveSelectedToLayer(board_handle, layer_handle, pen_index, props_);
    }

    // Document-wide operations (main model) -----------------------------------------------------

    // Moves every figure by (-dx, -dy) and the current paper with it; no undo unit.
    void ShiftOrigin(const double& dx, const double& dy);
    // Rebuilds the layer's live patterns of the id (0 all) with the pen, outlines as chains and
    // flashes with the pen; true when anything was rebuilt.
    bool RebuildLayerPatterns(int& board_handle, int& layer_handle, int& pattern_id, int& pen_index,
                              TProp_Cad& props);
    bool RebuildLayerPatterns(int& board_handle, int& layer_handle, int& pattern_id,
                              int& pen_index) {
        return RebuildLayerPatterns(board_handle, layer_handle, pattern_id, pen_index, props_);
    }
    // Drops deleted and undone patterns for good and repairs kind bits that do not match the
    // figure; the lists that refer into the model are emptied.
    void OptimizeDocument(TProp_Cad& props);
    // The state word becomes (state AND 0x80FF) OR the kind bit.
    static void SetPatternKindBits(Prop_Pattern& prop, std::uint32_t kind_bit);

    // Points of the selection and the cursor snap ---------------------------------------------

    // Crossings of the two selected elements: 0 none, 1 the first, 2 the second, 3 both.
    int GetSelectedObjectsCPoints(double& x1, double& y1, double& x2, double& y2) const;
    // End points of the element of the only selected entry; 1, or 0 (also for full circles).
    int GetSelectedObjectsEPoints(double& x1, double& y1, double& x2, double& y2) const;
    // The same for entry `index` of list 0 selection, 1 target, 2 registered, 3 unselected,
    // 4 candidate.
    int GetSelectedObjectsEPoints1(int list_number, int index, double& x1, double& y1, double& x2,
                                   double& y2) const;
    // Snap points of the cursor by the snap mode (grid, mark points, free); the codes index the
    // label table.
    bool GetSnapPoints(double x, double y, double tolerance,
                       std::vector<std::pair<double, double>>& points, std::vector<int>& kinds);
    // The mark points within the tolerance go to the snap work lists.
    bool SnapToMarkPoints(double x, double y, double tolerance);
    // The end of the picked segment away from the pick (kind 0), or of an arc (kind 1 or 2 by
    // its direction, swapped when its end is taken) with its centre.
    bool GetFarEndOfSelected(double pick_x, double pick_y, int& kind, double& x, double& y,
                             double& center_x, double& center_y) const;
    int GetSelectionBoardsAndPens(bool& several_boards, int& board_handle, bool& several_pens,
                                  bool& without_pen) const;
    bool GetSelectedKind(int index, int& kind) const;

    // The aperture table of the main model's board with the handle; untouched when none.
    void CopyBoardApertures(int board_handle, std::vector<cutils::TAperture>& table) const;

    // Contour computations ---------------------------------------------------------------------

    // Every live pattern of the layer marked deleted, then one pattern per figure in list order:
    // kind, closed, filled (with the layer's next group number) and positive bits from the
    // figure, pen index = tag (none for -1), a new id. Recorded in the open undo step.
    void ReplaceLayerPatterns(db_cad2::board_type& board, db_cad2::layer_type& layer,
                              const tagged_figures& figures);
    // The closed-loop correction of every layer of kind tcLoopCorrection of the current model
    // (loop_correction_driver.h), then the snapshot refreshed, the selection lists emptied and
    // the undo positions stored. False, the document unchanged, when a number is unusable (a
    // message says which) or the user cancelled.
    bool CorrectLoopErrors(const correction_switches& switches, TProp_Cad& props);
    bool CorrectLoopErrors(const correction_switches& switches) {
        return CorrectLoopErrors(switches, props_);
    }
    // The selected figures of every layer closed into loops nested even-odd (alternate_loops.h);
    // then the selection cleared, the snapshot refreshed and the undo positions stored. False,
    // the document unchanged, when the threshold is unusable or the user cancelled.
    bool FillAlternateLoops(double threshold, TProp_Cad& props);
    bool FillAlternateLoops(double threshold) { return FillAlternateLoops(threshold, props_); }
    // The bracket of both: the numbers checked (a message names an unusable one), the boards
    // computed under a progress titled `title` (a cancel ends here), the lists that refer into
    // the models emptied, every board's run written, the snapshot and undo positions refreshed.
    bool RunBoardCorrections(const std::string& title, const correction_switches& switches,
                             const board_corrector& compute, TProp_Cad& props);
    // Empties every list that refers into the models and forgets the pick trees: for changes
    // that add or remove layers and patterns.
    void ForgetModelReferences();

    // Hatching of the process layers (main model) ----------------------------------------------

    // Hatches the side's process layer of the process board with the tools (numbers of the
    // process board's apertures, in cutting order) at the overlap ratio and direction angle:
    // inside the rectangle, inside the closed figures of the layers of `layer_kind`, or inside
    // the outermost contour story already on the layer. Records nothing for undo; refills the
    // snapshot and its undo positions at the end.
    hatch_status HatchInRect(const std::vector<int>& tools, double overlap, int side, double angle,
                             double x1, double y1, double x2, double y2, TProp_Cad& props,
                             const load_progress_callback& progress);
    hatch_status HatchInRect(const std::vector<int>& tools, double overlap, int side, double angle,
                             double x1, double y1, double x2, double y2,
                             const load_progress_callback& progress) {
        return HatchInRect(tools, overlap, side, angle, x1, y1, x2, y2, props_, progress);
    }
    // As HatchInRect inside the polygon through the points.
    hatch_status HatchInPolygon(const std::vector<int>& tools, double overlap, int side,
                                double angle, const std::vector<usrcl::geometric::dpoint2>& points,
                                TProp_Cad& props, const load_progress_callback& progress);
    hatch_status HatchByLayerType(const std::vector<int>& tools, double overlap, int side,
                                  double angle, int layer_kind, TProp_Cad& props,
                                  const load_progress_callback& progress);
    hatch_status HatchByLayerType(const std::vector<int>& tools, double overlap, int side,
                                  double angle, int layer_kind,
                                  const load_progress_callback& progress) {
        return HatchByLayerType(tools, overlap, side, angle, layer_kind, props_, progress);
    }
    hatch_status HatchInContours(const std::vector<int>& tools, double overlap, int side,
                                 double angle, TProp_Cad& props,
                                 const load_progress_callback& progress);
    hatch_status HatchInContours(const std::vector<int>& tools, double overlap, int side,
                                 double angle, const load_progress_callback& progress) {
        return HatchInContours(tools, overlap, side, angle, props_, progress);
    }

    // Selection ------------------------------------------------------------------------------

    using TSelectedGeoms = selected_geom;

    // Entries refer into the current model; all lists are emptied when the models are discarded.
    std::vector<TSelectedGeoms> selected_geoms;   // the selection
    std::vector<TSelectedGeoms> target_geoms;     // second set of two-set commands
    std::vector<TSelectedGeoms> unselected_geoms; // just left the selection, drawn once more
    std::vector<TSelectedGeoms> registered_geoms; // registered by the last add or edit
    std::vector<TSelectedGeoms> candidate_geoms;  // found under the mouse
    std::vector<TSelectedGeoms> process_geoms;    // highlighted by the tool-path display

    // Each leaves the selection mark on exactly the patterns the selection and target lists
    // name (the mark of every pattern of the current model is cleared first).
    void ClearSelectedGeoms();
    void ClearTargetGeoms();
    // Drops the board's entries from the selection; true when none was dropped.
    bool UnselectBoardGeoms(int board_handle);
    // Selects every live pattern of the visible layers named (0 = all boards or layers).
    void SelectAllGeoms(int board_handle, int layer_handle);
    // Drops the entry at the index; the marks are the caller's. False for no such entry.
    bool RemoveSelectedAt(std::size_t index);
    // Unmarks the patterns of the unselected-redraw list, re-marks the lists, empties it.
    void CommitUnselected();
    // The adding window on the process model while another model is shown, else on the main
    // model; true when something was added.
    bool SelectPatternsInRect(double x0, double y0, double x1, double y1);
    // Adds the live pattern of those handles of the current model to the selection and marks
    // it. A pattern selected already counts as taken (1) only with `reselect`, and keeps its
    // one entry. 0 when nothing was taken.
    int SelectPatternByHandles(int board_handle, int layer_handle, int pattern_handle,
                               bool reselect);
    // Picking and choosing among candidates ---------------------------------------------------

    // Appends to the candidate list every live pattern, and every element of one, of the
    // current model's visible layers that the point hits within the tolerance (widened by the
    // pens), each with its pick kind and distance. Modes: 0 all, 1 outlines and regions, 2 pen
    // flashes, 3 line elements, 4 elements, 9 elements without whole-pattern companions, 11
    // texts, 12 filled regions. 0 nothing, 1 found, 2 more than `candidate_limit` (emptied).
    int PickCandidates(double& x, double& y, double& tolerance, int mode, bool skip_selected);
    // Sets the skip mark of the candidates the kind filter hides (0 hides none); appends the
    // kinds of the others.
    void FilterCandidates(int filter, std::vector<int>& kinds);
    // As FilterCandidates, then reorders the list without the hidden ones: nearest first,
    // selected single elements next, regions last (farthest first); appends every kind.
    void FilterAndSortCandidates(int filter, std::vector<int>& kinds);
    bool IsCandidateSelected(int index) const;
    // Whether a pick at the point finds a geometry of the selection; the candidates go again.
    bool IsPointOnSelection(double& x, double& y, double& tolerance);
    // Handles of the candidate; 0, 0, 0 and -1 when there is none.
    void GetCandidateHandles(std::size_t index, int& board_handle, int& layer_handle,
                             int& pattern_handle, int& element_index) const;
    // The candidate joins the selection (a region with its voids); with `toggle` a candidate
    // the selection names already leaves it instead (a whole pattern keeps its other
    // elements; the voids and regions of its group leave with it).
    void SelectCandidate(std::size_t index, bool toggle);

    // SelectCandidate with toggling, then the window marks and element lists say what the
    // selection holds: every selected pattern gets the window mark, and a pattern selected by
    // elements lists them.
    void SelectCandidateElements(int index);
    // Every pattern of the current model gets (Set) or loses (Clear) the window mark; no
    // pattern keeps an element list.
    void SetAllWindowMarks();
    void ClearAllWindowMarks();

    // Export of the selection (or the target list) as exchange paths ------------------------

    // The paths of every entry's whole pattern (`all`), or of the entry at `index`: its whole
    // pattern, or its one element as a line (kind 4) or arc (kind 16) path. Appends; on a bad
    // index or an empty list the output is emptied and the result false. Else true when the
    // output is not empty.
    bool GetSelectedPaths(std::size_t index, bool all, std::vector<cutils::TGeomStructure1>& out,
                          bool target_list);
    // As GetSelectedPaths, but with `all` an element entry gives its element.
    bool GetSelectedElementPaths(std::size_t index, bool all,
                                 std::vector<cutils::TGeomStructure1>& out, bool target_list);
    bool GetSelectedPathPairs(std::size_t index, bool all, object_list& out, bool target_list);
    // Handles of every entry (index 0) or of the entry at `index` of list 0 selection, 1 target,
    // 2 registered, 3 unselected-redraw, 4 candidate; false (outputs untouched) otherwise.
    bool GetListHandles(std::size_t index, std::vector<int>& board_handles,
                        std::vector<int>& layer_handles, std::vector<int>& pattern_handles,
                        int list_number) const;

    // The lists by number, as the host API names them: 0 selection, 1 target, 2 registered
    // (what the last add made: the preview), 3 unselected-redraw, 4 candidate; null otherwise.
    const std::vector<TSelectedGeoms>* ListOfKind(int kind) const;
    // Handles, element and pen of entry n of the list: 0 written, 1 the list is empty, 2 n is
    // not below its size; -1 (nothing written) for no such list.
    int GetListEntryInfo(int kind, std::size_t n, int& board_handle, int& layer_handle,
                         int& pattern_handle, int& element_index, int& pen_index) const;
    // Every pattern of the current model gets its option mark (psMarked) back, and the list of
    // elements the tool-path display marked is emptied.
    void ResetOptionMarks();
    // The first path of the live pattern with the id on the main model's layer, with its pen
    // index and closed bit; false when there is none or it gives no path.
    bool GetPatternPath(int board_handle, int layer_handle, int pattern_handle,
                        cutils::TGeomStructure1& out) const;
    // The layer's outline loops (GetLayerPolygonOutlineSegments) split into explicit edges
    // (tolerance 0.001), one path per loop with pen -1: line edges as corner vertices (a start
    // point only where it differs from the last vertex), arcs as arc vertices. False when the
    // outline cannot be computed.
    bool GetLayerOutlinePaths(int board_handle, int layer_handle, object_list& out) const;
    // Patterns of the layer of the current model, dead ones included; 0 for no such layer.
    int CurrentLayerPatternCount(int board_handle, int layer_handle);
    // The layer's patterns copied and swapped into `patterns` when it holds exactly as many;
    // false (untouched) otherwise or for no such layer.
    bool SwapInCurrentLayerPatterns(int board_handle, int layer_handle, patterns_type& patterns);
    // The pattern at the position of the layer of the current model; null when there is none.
    const pattern_type* CurrentModelPattern(int board_handle, int layer_handle, int position);

    // Series selection --------------------------------------------------------------------------

    // Selects the chain of lines and arcs of one layer that meet end to end, starting at the
    // element (-1: the one line of a one-element pattern, the middle of three) and running away
    // from the end nearer the mouse (towards it with `reverse`). A closed filled pattern is
    // toggled as a whole instead (1). -1 refused, 0 nothing found, else the elements added.
    int SelectSeriesByHandle(int& board_handle, int& layer_handle, int& pattern_handle,
                             int element_index, bool reverse, double& x, double& y, bool& closed,
                             bool& filled_loop);
    // The one selected element grows into its series: 0 not one usable element, -1 refused, 1
    // nothing traced (selection kept), else the entries of the new selection.
    int ExtendSelectionToSeries(double& x, double& y, bool& closed);
    // The chosen candidate and the line meeting it at the picked corner become the targets.
    void PickCornerPartner(int index, double& x, double& y, double& tolerance);

    // The points of the one selected element nearest to the mouse, to its grid point or to the
    // snap points near it, by the snap mode; false when none was found.
    bool SnapOnSelectedElement(double& x, double& y, double& tolerance,
                               std::vector<std::pair<double, double>>& points,
                               std::vector<int>& kinds);
    // The picked point snapped onto the edge of the entry at `index` of the selection (or of the
    // target list): the foot on a line, the point of an arc along the ray from its centre; a
    // whole-pattern entry takes the first edge. A limit other than -1 bounds the distance.
    // False, the outputs untouched, when the point misses the edge or the index its list.
    bool SnapToSelectedElement(int index, double& x, double& y, double limit, double& out_x,
                               double& out_y, bool target_list);

    // Selection by handles and list moves -----------------------------------------------------

    // Every live pattern of the layer joins the selection (again, when it is selected already).
    void SelectLayerGeoms(int& board_handle, int& layer_handle);
    // Unselects the geometry (into the unselected-redraw list) when the selection names it with
    // this element, else selects it; an element the pattern lacks changes nothing.
    void ToggleSelectionByHandle(int& board_handle, int& layer_handle, int& pattern_handle,
                                 int element_index);
    void CopySelectedToTarget();
    // The selection becomes the target list (emptied first); the selection is left empty.
    void MoveSelectedToTarget();
    void MoveTargetToSelected();
    // The newest entry leaves its list; patterns still named elsewhere keep their mark.
    void UnselectLastGeom();
    void UnselectLastTarget();
    // Marks the target patterns; the number of target entries.
    int MarkTargetGeoms();
    void ClearCandidateGeoms();
    // Bind the list's entries again to their records of the current model (the registered list:
    // of the main model), found by their handles; entries whose pattern is gone keep theirs.
    void RefreshSelectedGeoms();
    void RefreshTargetGeoms();
    // After a layer of the main model moved its storage: the registered list, and while the
    // main model is shown the selection, target and unselected-redraw lists, are bound again.
    void RebindMainModelLists();

    // Where the selected figures lie against the figure of the target entry at the index: 1 all
    // inside (also for an empty selection), 2 all outside, 0 when any crosses it, -1 for a mix
    // of inside and outside or a target index that names no entry.
    int TargetRelation(int target_index) const;
    // Handles of the entry at the index; 0, 0, 0 and -1 when there is none.
    void GetSelectedHandles(std::size_t index, int& board_handle, int& layer_handle,
                            int& pattern_handle, int& element_index) const;

    // The first live pattern of a visible layer, in storage order, that the point touches
    // within the pick tolerance (0.1 mm, or the tolerance of the pen in force: `pen_index`
    // names it on entry and receives the pen of the pattern found). Handles and the element
    // touched go to the outputs; false (outputs but the pen untouched) when nothing is there.
    bool GetObjectUnderMouse(double x, double y, int& board_handle, int& layer_handle,
                             int& pattern_handle, int& element_index, int& pen_index);
    // Forgets the box trees of the pick, for editors that move figures within their layer.
    void InvalidatePickIndex() { pick_boxes.clear(); }

    // Grouping mask ----------------------------------------------------------------------------

    // Marks the layer (board handle, layer handle) as the masked one with the given pen marks
    // ('m' chosen, 'n' not) and every other layer as masked elsewhere.
    void SetGroupingMask(int board_handle, int layer_handle, const std::vector<char>& mask);
    void ClearGroupingMask();

    // The model and the view's values ----------------------------------------------------------

    int ModelSelector() const { return current_model; }
    bool IsOtherModelCurrent() const { return current_model != 0; }
    // 1 (the process model) when set, 0 (the main model) when not.
    void SelectProcessModel(bool process) { current_model = process ? 1 : 0; }
    // The contour preview (mware/contour_view.cpp): the preview model rebuilt from the main
    // model's boards and layers with the live patterns of the listed layers and of the machining
    // layer the kind names (0-2 top, 3-5 bottom milling, 6 drill, 7 routing, 8 and 9 none),
    // mirrored at the y axis when ContourViewMirrored says so, and made current. False, nothing
    // built, for a kind above 9 or a machining layer the document lacks.
    bool BuildContourView(int kind, const std::vector<std::pair<long, long>>& layers, bool side);
    // Back to the main model from the process or preview model: the unselected and drawn-element
    // lists emptied, the side flag cleared.
    void CloseProcessModel();

    // The process model (mware/process_model.cpp): what a machining run works through. The
    // design model is copied into the process model (live patterns only, numbered afresh), the
    // layer's machining paths are appended to `out` tool by tool with their process times from
    // `tool_params`, and the process model becomes current. False, with the main model still
    // current, when the copy has no layer with the handles. The mode is kept for the run.
    bool ComputeProcessModel(int board_handle, int layer_handle, bool solder_side,
                             std::vector<TToolPInfo>& out, int mode);
    bool IsProcessModelCurrent() const { return current_model != 0; }
    // The element of the object (a pattern index of the layer) of the process model, or of the
    // contour preview while that is current, as paths: code 0 a hit (one vertex), 1 a line (two
    // vertices), 2 an arc (one arc vertex); -1, nothing added, when there is no such element.
    int GetProcessElement(int board_handle, int layer_handle, int object_index, int element_index,
                          std::vector<cutils::TutilsPath>& out) const;
    // The same for the element of the path of the tool record; the remaining time restarts
    // from the record when the tool index differs from the last one asked for.
    int GetToolPathElement(int board_handle, int layer_handle, const std::vector<TToolPInfo>& paths,
                           int tool_index, int path_index, int element_index,
                           std::vector<cutils::TutilsPath>& out);
    // The run's highlight: the selection refilled with the elements of the same tool and story
    // from the object's element on, to the end of the layer.
    void StartHighlight(int board_handle, int layer_handle, int object_index, int element_index);
    void AddDrawnElement(int board_handle, int layer_handle, int object_index, int element_index);
    // The element leaves the highlight: its selection entry becomes the one unselected entry.
    void RemoveDrawnElement(int board_handle, int layer_handle, int object_index,
                            int element_index);
    void ClearDrawnElements() { process_state.drawn.clear(); }
    // The tool parameter set of the process times; the program fills it from the machine line.
    TToolParamSet tool_params;
    TProcessModelState process_state;

    int draw_style = 2;
    int fill_alpha = 128;
    std::vector<TColor> system_palette;
    TSystemColorIndex system_color_index;
    std::vector<TCrossPoint> cross_marks;
    std::vector<TArrowPoint> arrow_marks;
    int builtin_mark_count = 0; // leading mark points the program adds itself
    bool show_mark_points = false;
    // In order of creation; the first six are the design datum, the grid datum and the CAM
    // points 1 to 4. Names are unique.
    std::vector<TMarkPoint> mark_points;
    // The picture drawn under the document; the layer colours command sets it.
    TBackgroundPicture background_picture;
    cutils::TutilsLine point_line;
    bool point_line_shown = false;
    std::vector<std::pair<TPaperType, cutils::TutilsDRect>> paper_list;
    cutils::TutilsDRect paper_rect;
    int paper_type = 6;
    TGridRecord grid;
    bool grid_shown = true;
    bool origin_mark_shown = true;
    int snap_mode = 0;
    bool drawing_suppressed = false;
    TRubberBand rubber_band;
    bool rubber_band_erased = true;
    // While set, the next delete of listed geometry first clears stale deletion stamps.
    bool reset_stale_stamps = true;
    // Candidate points of the last point snap and, index by index, their kind numbers.
    std::vector<std::pair<double, double>> snap_points;
    std::vector<int> snap_kinds;
    std::vector<std::string> text_fonts;
    int text_font_number = 0;
    int candidate_limit = 40;
    int highlighted_candidate = 0;
    int highlighted_preview = -1;
    // When set, the layer outline query reads the process model.
    bool preview_source = false;
    bool rainbow_top = false;
    bool rainbow_bottom = false;
    std::vector<TColor> rainbow_colors;
    std::string cam_mode_name;
    // The pattern an interactive edit (corner, fillet, fill) works on.
    int edited_board = 0;
    int edited_layer = 0;
    int edited_pen = 0;
    // Tolerances of the dry-run track display.
    double track_tolerance_a = 0.001;
    double track_tolerance_b = 0.001;

    void SetGridInfo(const double& origin_x, const double& origin_y, const double& pitch_x,
                     const double& pitch_y, const int& major_x, const int& major_y);
    void GetGridInfo(double& origin_x, double& origin_y, double& pitch_x, double& pitch_y,
                     int& major_x, int& major_y) const;
    void SetSystemColors(const std::vector<TColor>& palette, const TSystemColorIndex& indexes);
    void GetSystemColors(std::vector<TColor>& palette, TSystemColorIndex& indexes) const;
    // Appends a mark unless one of that name (exact text) exists.
    void AddMarkPoint(const std::string& name, TColor colour, const double& x, const double& y,
                      const double& size);
    int GetMarkPointCount() const { return static_cast<int>(mark_points.size()); }
    // False for an index outside the list.
    bool GetMarkPoint(const int& index, std::string& name, TColor& colour, double& x,
                      double& y) const;

    // Empties the paper list and fills the A0 .. A8 sheets; paper type 6 (A6) is current.
    void ResetPaperList();
    void GetPaperRect(double& x0, double& y0, double& x1, double& y1) const;
    void SetRubberBandPoints(double x0, double y0, double x1, double y1, double x2, double y2);
    void SetDrawStyle(int style) { draw_style = style; }
    int GetDrawStyle() const { return draw_style; }
    void SuppressDrawing() { drawing_suppressed = true; }
    void ResumeDrawing() { drawing_suppressed = false; }
    void ShowGrid() { grid_shown = true; }
    void HideGrid() { grid_shown = false; }
    void SetPointLine(const cutils::TutilsLine& line);
    void HidePointLine() { point_line_shown = false; }
    void SetSnapMode(int mode) { snap_mode = mode; }
    void ClearHighlightedCandidate() { highlighted_candidate = -1; }
    void ClearHighlightedPreview() { highlighted_preview = -1; }

private:
    friend class UndoTransaction;

    TUndoRedoBuffer undo_buffer;
    pick_index pick_boxes;

    // Removes the last step when nothing was recorded in it and it is the step just done.
    void DropEmptyLastStep();
    // The undo and redo positions into the snapshot at the end of a step; a notice when they
    // moved (a step that stayed empty and was dropped).
    void FollowUndoPositions();
    // The main model's live boards and layers into the snapshot's board list, with counts and
    // positions.
    void FillSnapshot(TProp_Cad& props);
    // The snapshot's entries into the main model.
    void WriteBack(TProp_Cad& props);

    // The snapshot to change in place: for the database's members and the open transaction's
    // Props alone, so that no entry changes outside an operation or an undo step.
    TProp_Cad& EditableProps() { return props_; }

    TProp_Cad props_;
    DocumentNotices notices_;

    // Empties the four models. Lists that refer into the models are emptied here too.
    void EmptyModels();
    void ClearAllSelectionMarks();
    void AttachRegionVoids(db_cad2::layer_type& layer, const std::vector<std::uint16_t>& groups,
                           std::size_t first);
    std::size_t MatchingSelection(const selected_geom& candidate) const;
    // The series through the element of the pattern at `position` (see trace_loop_layer), over
    // the patterns joined to it only.
    int TraceSeries(const db_cad2::layer_type& layer, int position, int element, int direction,
                    std::vector<std::pair<long, long>>& trace);
    // Selection entries for the (position, element) pairs of a trace of the layer.
    void AppendTrace(db_cad2::board_type& board, db_cad2::layer_type& layer,
                     const std::vector<std::pair<long, long>>& trace);
    void SelectRegionVoids(const selected_geom& region);
    void AppendSnapPoint(const selected_geom& source, double x, double y, int kind);
    void AppendSnapCrossings(const std::vector<selected_geom>& candidates, std::size_t n, double x,
                             double y, double tolerance);
    // The grid point nearest the cursor into the snap work lists.
    void SnapToGrid(double x, double y);
    int AppendEmptyLayer(db_cad2::board_type& board, Prop_Layer& layer, TProp_Cad& props);
    void DiscardLoadedLayers(const std::list<lb_patsv>& loaded, TProp_Cad& props);
    db_cad2::layer_type* LoadTarget(int board_handle, int layer_handle);
    bool FinishLayerLoad(int board_handle, int layer_handle,
                         std::list<db_cad2::pattern_type>& patterns, bool keep, TProp_Cad& props,
                         const load_progress_callback& progress);
    void ApplyUndoStep(const TProcessUnit& step, bool undo);
    // The end of an edit of the selection (or the target list): the other list bound again to
    // its patterns, the list worked on emptied, the marks set anew.
    void EndListedEdit(bool target_list);
    bool DeleteWithoutCopies(bool move, TProp_Cad& props);
    // Clears creation and deletion stamps that name steps behind `kept` steps, so the numbers
    // of dropped steps can be issued again without touching old patterns.
    void ClearStampsAbove(int kept);
    // Erases the steps after the position; their numbers are issued again from here on.
    void EraseStepsAfterPosition();
};

} // namespace mware
