#pragma once

// A small two-layer board of our own, written as a CAD system plots it: top and bottom copper
// with round, rectangular and macro (octagon) pads, tracks, a copper pour on the top with
// clearances around the pads it holds, the board outline, and an NC drill file with holes of
// two sizes and a routed slot. In millimetres or in inches, with or without the X2 file
// attributes, named as KiCad names its plots ("<board>-F_Cu.gbr" ...) or with the Protel
// extensions (".gtl" ...). Tests of readers and of users' roads load it; what it holds is in
// TwoLayerBoard, so that a test checks the figures against the drawing, not against numbers of
// its own.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

struct BoardPoint {
    double x, y; // millimetres
};

struct BoardPad {
    BoardPoint at;
    int aperture; // 10 round, 11 rectangle, 12 octagon macro
    double drill; // millimetres
};

// What the board holds, in millimetres.
struct TwoLayerBoard {
    double width = 40.0, height = 30.0;
    double round_pad = 1.8;
    double rect_pad_x = 1.6, rect_pad_y = 1.2;
    double octagon_pad = 1.7;
    double track_width = 0.3;
    double pour_clearance = 2.6; // diameter of the clearance around a pad in the pour
    double small_drill = 0.8, large_drill = 1.0;
    std::vector<BoardPad> pads = {
        {{8, 8}, 10, 1.0},   {{8, 22}, 10, 1.0},  {{32, 8}, 10, 1.0},  {{32, 22}, 10, 1.0},
        {{14, 15}, 11, 0.8}, {{18, 15}, 11, 0.8}, {{22, 15}, 12, 0.8}, {{26, 15}, 12, 0.8},
    };
    std::vector<std::vector<BoardPoint>> top_tracks = {
        {{8, 8}, {14, 8}, {14, 15}}, {{18, 15}, {22, 15}}, {{26, 15}, {32, 15}, {32, 22}}};
    std::vector<std::vector<BoardPoint>> bottom_tracks = {{{8, 22}, {14, 22}, {14, 15}},
                                                          {{32, 8}, {26, 8}, {26, 15}}};
    // The pour on the top: a rectangle around the pad at (8, 22).
    std::vector<BoardPoint> top_pour = {{3, 18}, {12, 18}, {12, 27}, {3, 27}};
    // The routed slot, drilled with the large tool.
    BoardPoint slot_from{18, 24}, slot_to{24, 24};

    int HolesOf(double drill) const {
        int count = 0;
        for (const BoardPad& pad : pads)
            count += pad.drill == drill;
        return count;
    }
};

enum class BoardUnits { Millimetres, Inches };

struct BoardFileOptions {
    std::string name = "roadboard";
    BoardUnits units = BoardUnits::Millimetres;
    bool x2_attributes = true;
    bool kicad_names = true;
};

struct BoardFiles {
    std::string top_copper, bottom_copper, outline, drill;
    std::vector<std::string> All() const { return {top_copper, bottom_copper, outline, drill}; }
};

namespace board_writing {

constexpr double kMillimetresPerInch = 25.4;

inline double in_units(double mm, BoardUnits units) {
    return units == BoardUnits::Inches ? mm / kMillimetresPerInch : mm;
}

// A Gerber coordinate: six decimals in the file's unit, as the format statement says.
inline std::string coordinate(double mm, BoardUnits units) {
    return std::to_string(std::llround(in_units(mm, units) * 1e6));
}

inline std::string xy(BoardPoint p, BoardUnits units) {
    return "X" + coordinate(p.x, units) + "Y" + coordinate(p.y, units);
}

inline std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string shown = text;
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.push_back('0');
    return shown;
}

inline std::string size(double mm, BoardUnits units) {
    return number(in_units(mm, units));
}

struct GerberText {
    std::string text;
    void Line(const std::string& line) { text += line + "\n"; }
};

inline void header(GerberText& g, const BoardFileOptions& o, const std::string& function) {
    g.Line("G04 A two-layer test board of the QX Path tests*");
    if (o.x2_attributes) {
        g.Line("%TF.GenerationSoftware,QXPath,RoadTests,1.0*%");
        g.Line("%TF.ProjectId," + o.name + ",00000000-0000-0000-0000-000000000000,1*%");
        g.Line("%TF.SameCoordinates,Original*%");
        g.Line("%TF.FileFunction," + function + "*%");
        g.Line("%TF.FilePolarity,Positive*%");
    }
    g.Line("%FSLAX46Y46*%");
    g.Line(o.units == BoardUnits::Inches ? "%MOIN*%" : "%MOMM*%");
    g.Line("%LPD*%");
    g.Line("G01*");
}

inline void aperture(GerberText& g, const BoardFileOptions& o, const std::string& function,
                     const std::string& definition) {
    if (o.x2_attributes)
        g.Line("%TA.AperFunction," + function + "*%");
    g.Line("%ADD" + definition + "*%");
    if (o.x2_attributes)
        g.Line("%TD*%");
}

inline void track(GerberText& g, const std::vector<BoardPoint>& points, BoardUnits units) {
    for (std::size_t i = 0; i < points.size(); ++i)
        g.Line(xy(points[i], units) + (i == 0 ? "D02*" : "D01*"));
}

inline std::string copper(const TwoLayerBoard& b, const BoardFileOptions& o, bool top) {
    const BoardUnits u = o.units;
    GerberText g;
    header(g, o, top ? "Copper,L1,Top" : "Copper,L2,Bot");
    // An octagon of the pad's outer diameter, turned so that a side faces each axis.
    g.Line("%AMOCTAGON*");
    g.Line("5,1,8,0,0,$1,22.5*%");
    aperture(g, o, "ComponentPad", "10C," + size(b.round_pad, u));
    aperture(g, o, "ComponentPad", "11R," + size(b.rect_pad_x, u) + "X" + size(b.rect_pad_y, u));
    aperture(g, o, "ComponentPad", "12OCTAGON," + size(b.octagon_pad, u));
    aperture(g, o, "Conductor", "13C," + size(b.track_width, u));
    if (top) {
        aperture(g, o, "Conductor", "14C," + size(b.pour_clearance, u));
        // The pour, then the clearances it keeps around the pads inside it, then the copper.
        g.Line("G36*");
        track(g, {b.top_pour.begin(), b.top_pour.end()}, u);
        g.Line(xy(b.top_pour.front(), u) + "D01*");
        g.Line("G37*");
        g.Line("%LPC*%");
        g.Line("D14*");
        for (const BoardPad& pad : b.pads)
            if (pad.at.x > b.top_pour[0].x && pad.at.x < b.top_pour[1].x &&
                pad.at.y > b.top_pour[0].y && pad.at.y < b.top_pour[2].y)
                g.Line(xy(pad.at, u) + "D03*");
        g.Line("%LPD*%");
    }
    g.Line("D13*");
    for (const auto& points : top ? b.top_tracks : b.bottom_tracks)
        track(g, points, u);
    for (int code : {10, 11, 12}) {
        g.Line("D" + std::to_string(code) + "*");
        for (const BoardPad& pad : b.pads)
            if (pad.aperture == code)
                g.Line(xy(pad.at, u) + "D03*");
    }
    g.Line("M02*");
    return g.text;
}

inline std::string outline(const TwoLayerBoard& b, const BoardFileOptions& o) {
    const BoardUnits u = o.units;
    GerberText g;
    header(g, o, "Profile,NP");
    aperture(g, o, "Profile", "10C," + size(0.1, u));
    g.Line("D10*");
    track(g, {{0, 0}, {b.width, 0}, {b.width, b.height}, {0, b.height}, {0, 0}}, u);
    g.Line("M02*");
    return g.text;
}

inline std::string drill_xy(BoardPoint p, BoardUnits u) {
    return "X" + number(in_units(p.x, u)) + "Y" + number(in_units(p.y, u));
}

inline std::string drill(const TwoLayerBoard& b, const BoardFileOptions& o) {
    const BoardUnits u = o.units;
    std::string text = "M48\n";
    text += "; DRILL file of the QX Path tests\n";
    if (o.x2_attributes) {
        text += "; #@! TF.GenerationSoftware,QXPath,RoadTests,1.0\n";
        text += "; #@! TF.FileFunction,MixedPlating,1,2\n";
    }
    text += "FMAT,2\n";
    text += u == BoardUnits::Inches ? "INCH\n" : "METRIC\n";
    text += "T1C" + number(in_units(b.small_drill, u)) + "\n";
    text += "T2C" + number(in_units(b.large_drill, u)) + "\n";
    text += "%\nG90\nG05\n";
    const struct {
        int tool;
        double diameter;
    } tools[] = {{1, b.small_drill}, {2, b.large_drill}};
    for (const auto& tool : tools) {
        text += "T" + std::to_string(tool.tool) + "\n";
        for (const BoardPad& pad : b.pads)
            if (pad.drill == tool.diameter)
                text += drill_xy(pad.at, u) + "\n";
        if (tool.tool == 2)
            text += drill_xy(b.slot_from, u) + "G85" + drill_xy(b.slot_to, u) + "\n";
    }
    text += "T0\nM30\n";
    return text;
}

inline void write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush())
        throw std::runtime_error("cannot write the test board file " + path);
}

} // namespace board_writing

// Writes the board's four files into the folder and answers their paths.
inline BoardFiles WriteTwoLayerBoard(const std::string& folder, const BoardFileOptions& options,
                                     const TwoLayerBoard& board = TwoLayerBoard()) {
    namespace w = board_writing;
    const std::string base = folder + "/" + options.name;
    BoardFiles files;
    if (options.kicad_names) {
        files = {base + "-F_Cu.gbr", base + "-B_Cu.gbr", base + "-Edge_Cuts.gbr", base + ".drl"};
    } else {
        files = {base + ".gtl", base + ".gbl", base + ".gm1", base + ".drl"};
    }
    w::write(files.top_copper, w::copper(board, options, true));
    w::write(files.bottom_copper, w::copper(board, options, false));
    w::write(files.outline, w::outline(board, options));
    w::write(files.drill, w::drill(board, options));
    return files;
}

} // namespace testing_support
