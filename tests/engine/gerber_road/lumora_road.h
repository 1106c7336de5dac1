#pragma once

// Lumora's road for a Gerber file, on the code the commands run: the file read into the document
// as the Gerber load reads it (its D codes completed and an inch file's tables in millimetres,
// the geometry built, a board of its own), and the files Lumora hands on from there: the
// temporary file of the isolation contour (the layer's paths in the engine's number format,
// millimetres, four integer and four decimal digits) and the file of Save Gerber (the layer in
// the number format of the conversion conditions).

#include "Utils/gerber274x.h"
#include "Utils/gerber_artwork_tables.h"
#include "Utils/inch_factor.h"
#include "mware/engine_gerber_export.h"
#include "mware/layer_paths.h"
#include "mware/mware_basis.h"
#include "mware/trans_condition.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace road {

// What the isolation contour writes: the engine's extract digits.
constexpr int kEngineDigits = 4;
constexpr int kEngineDecimals = 4;

class LumoraDocument {
public:
    LumoraDocument() {
        std::vector<mware::TCadFolder> templates;
        db_.InitDatabase(props_, templates, 0);
    }

    enum class Loaded {
        kLayer,   // the file became a board with a layer
        kNothing, // the file draws nothing: the load adds no layer
        kRefused, // the reader refuses the file, or it states no number format of its own
    };

    // Reads the file as the Gerber load does once the user confirms the format the file states.
    // `why` says why a file is refused; a file without a number format of its own is refused
    // too (a load would take the conditions' format and guess the unit).
    Loaded Load(const std::string& path, std::string& why) {
        cutils::TGerber274x data;
        cutils::TGerber274Param format;
        std::vector<cutils::TAperture> apertures;
        if (!data.LoadFromFile(path) || !cutils::TakeArtworkTables(data, format, apertures)) {
            why = "the reader refuses the file";
            return Loaded::kRefused;
        }
        if (!format.fs_given || !format.digits_given) {
            why = "the file states no number format";
            return Loaded::kRefused;
        }
        // No dialog decides the unit of a file that states none: the format block's stands.
        cutils::macro_table macros = data.Macros();
        if (!cutils::TakeDecidedUnit(format, format.inch, apertures, macros)) {
            why = "a macro of the file cannot be converted";
            return Loaded::kRefused;
        }
        std::vector<cutils::TGeometricDatasComposite> lists;
        std::vector<std::pair<int, int>> pairs;
        try {
            cutils::BuildArtworkFigures(data, format, apertures, lists, pairs);
        } catch (const std::exception& error) {
            why = error.what();
            return Loaded::kRefused;
        }
        board_ = -1;
        if (!db_.AddArtworkBoard(apertures, format, macros, path, mware::tbGerberArtwork, props_,
                                 board_) ||
            !db_.LoadArtworkLayers(lists, pairs, board_, props_, nullptr) || !Board() ||
            Board()->layer_props.empty())
            return Loaded::kNothing;
        return Loaded::kLayer;
    }

    // A copy of the file for the engine's own reading: the file itself, or, when it states no
    // unit, the file with the unit the load took stated first (the engine takes millimetres
    // where a file is silent, the load the unit of the document's format block).
    std::string EngineSource(const std::string& path, const std::string& copy) const {
        const mware::Prop_Board* board = Board();
        if (!board || board->gerber_param.mo_given)
            return path;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::ofstream(copy, std::ios::binary | std::ios::trunc)
            << (board->gerber_param.inch ? "%MOIN*%\n" : "%MOMM*%\n") << bytes;
        return copy;
    }

    const mware::Prop_Board* Board() const {
        for (const mware::Prop_Board& board : props_.boards)
            if (board.handle == board_)
                return &board;
        return nullptr;
    }

    // The first layer written as the isolation contour writes it for the engine.
    bool WriteEngineFile(const std::string& path) const {
        const mware::Prop_Board* board = Board();
        mware::patterns_type patterns;
        int elements = 0;
        if (!board || !db_.CopyLayerPatterns(board->handle, board->layer_props.front().handle,
                                             patterns, elements))
            return false;
        const std::vector<cutils::TGeomStructure1> paths = mware::EnginePathList(patterns);
        mware::TEngineGerberSource source;
        source.paths = &paths;
        source.apertures = &board->apertures;
        source.macros = &board->macro_apertures;
        source.param =
            mware::EngineGerberParam(board->gerber_param, kEngineDigits, kEngineDecimals);
        std::string error;
        return mware::WriteEngineGerber(path, source, error);
    }

    // The first layer written as Save Gerber writes it, in the number format of the artwork
    // block of the conditions (the defaults: millimetres, 3 integer and 4 decimal digits), or in
    // inch with 2 integer and 5 decimal digits.
    bool SaveGerber(const std::string& path, bool inch = false) const {
        const mware::Prop_Board* board = Board();
        if (!board)
            return false;
        mware::TTransCondition conditions;
        mware::SetDefaultConvConditions(conditions);
        cutils::TGerber274Param param = conditions.Artwork();
        if (inch) {
            param.inch = true;
            param.x_int_digits = param.y_int_digits = 2;
            param.x_dec_digits = param.y_dec_digits = 5;
        }
        cutils::TGerber274x data;
        data.SetApertures(board->apertures);
        data.SetMacros(board->macro_apertures);
        data.SetParam(param);
        const std::vector<cutils::TGeomStructure1> triples =
            mware::LayerPathTriples(db_, board->handle, board->layer_props.front().handle);
        if (triples.empty())
            return false;
        data.SetLineData(triples, "");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        data.WriteLines(0.0, 0.0, out);
        return static_cast<bool>(out);
    }

    // A file Lumora hands on from the document, and the road that makes it.
    struct RoadFile {
        std::string path;
        const char* road;
    };
    // The files of every road into the folder: the isolation contour's file, and Save Gerber
    // in millimetres and in inch; empty when one of them cannot be written.
    std::vector<RoadFile> WriteRoadFiles(const std::string& folder) const {
        const std::vector<RoadFile> files = {{folder + "/contour.gbr", "contour"},
                                             {folder + "/saved_mm.gbr", "save in millimetres"},
                                             {folder + "/saved_inch.gbr", "save in inch"}};
        if (!WriteEngineFile(files[0].path) || !SaveGerber(files[1].path, false) ||
            !SaveGerber(files[2].path, true))
            return {};
        return files;
    }

private:
    mware::mware_basis db_;
    mware::TProp_Cad props_;
    int board_ = -1;
};

} // namespace road
