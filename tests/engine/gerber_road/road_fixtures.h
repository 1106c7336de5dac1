#pragma once

// Small files of the faults Lumora's Gerber road had against the engine's reading: an inch
// macro pad with a size parameter, apertures with holes, a millimetre macro saved in inch,
// step-and-repeat copies of mixed polarity that overlap, a knockout by its margin and a file
// that changes its unit part way.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace road {

struct Fixture {
    const char* name;
    const char* text;
    // The same image without what gerbv reads otherwise than the format (null: the file
    // itself), for the tests that hold Lumora's files against gerbv's pictures.
    const char* gerbv_reference = nullptr;
};

inline void PrintTo(const Fixture& fixture, std::ostream* out) {
    *out << fixture.name;
}

// A test case's name: the fixture's.
inline std::string fixture_name(const testing::TestParamInfo<Fixture>& info) {
    return info.param.name;
}

inline const Fixture kFixtures[] = {
    // Eagle's octagon pads: the macro's size parameter in inch.
    {"inch_octagon_macro", "%FSLAX24Y24*%\n%MOIN*%\n%AMOC8*5,1,8,0,0,1.08239X$1,22.5*%\n"
                           "%ADD12OC8,0.0740*%\n%ADD10C,0.0100*%\nD12*\nX1000Y1000D03*\n"
                           "X3000Y1000D03*\nD10*\nX1000Y1000D02*\nX3000Y1000D01*\nM02*\n"},
    // Standard apertures with round and rectangular holes.
    {"holes", "%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,1.0X0.4*%\n%ADD11R,1.2X0.8X0.3*%\n"
              "%ADD12O,1.6X0.8X0.4*%\n%ADD13P,1.4X6X0X0.5*%\n%ADD14R,1.5X1.5X0.6X0.4*%\n"
              "D10*\nX10000Y10000D03*\nD11*\nX30000Y10000D03*\nD12*\nX50000Y10000D03*\n"
              "D13*\nX70000Y10000D03*\nD14*\nX90000Y10000D03*\nM02*\n"},
    // A millimetre macro with a parameter and a constant size, saved in inch too.
    {"metric_macro", "%FSLAX34Y34*%\n%MOMM*%\n%AMBOX*21,1,$1,$2,0,0,0*1,0,0.5,0,0*%\n"
                     "%ADD20BOX,2.0X1.2*%\nD20*\nX10000Y10000D03*\nX15000Y12000D03*\nM02*\n"},
    // Copies of a dark pad and a clear hole, the hole of copy (0, 1) on the middle of copy
    // (1, 0): copies follow along Y first, so copy (1, 0) comes later and covers it.
    {"repeat_of_mixed_polarity",
     "%FSLAX34Y34*%\n%MOMM*%\n%ADD10R,1.4X1.4*%\n%ADD11C,0.5*%\n%SRX2Y2I1.0J1.0*%\n"
     "%LPD*%\nD10*\nX0Y0D03*\n%LPC*%\nD11*\nX10000Y-10000D03*\n%SRX1Y1I0J0*%\nM02*\n",
     // gerbv lays the copies along X first: the copies written out in the format's order.
     "%FSLAX34Y34*%\n%MOMM*%\n%ADD10R,1.4X1.4*%\n%ADD11C,0.5*%\n"
     "%LPD*%\nD10*\nX0Y0D03*\n%LPC*%\nD11*\nX10000Y-10000D03*\n"
     "%LPD*%\nD10*\nX0Y10000D03*\n%LPC*%\nD11*\nX10000Y0D03*\n"
     "%LPD*%\nD10*\nX10000Y0D03*\n%LPC*%\nD11*\nX20000Y-10000D03*\n"
     "%LPD*%\nD10*\nX10000Y10000D03*\n%LPC*%\nD11*\nX20000Y0D03*\nM02*\n"},
    // A knockout by its margin alone over a dark region: its box grows from the draw after it
    // up to the next KO, not from the pad before it nor the flash after the next KO.
    {"knockout_by_margin",
     "%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,0.5*%\n"
     "G36*\nX0Y0D02*\nX100000Y0D01*\nX100000Y60000D01*\nX0Y60000D01*\nX0Y0D01*\nG37*\n"
     "D10*\nX-10000Y-10000D03*\n%KOCK1*%\nX40000Y30000D02*\nX70000Y30000D01*\n%KO*%\n"
     "X90000Y50000D03*\nM02*\n"},
    // The unit changes part way, by MO and by G70/G71: apertures, macro parameters and
    // coordinates are each read in the unit in force where they stand.
    {"unit_changes", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.0500*%\n%AMBOX*21,1,$1,$1,0,0,0*%\n"
                     "%ADD12BOX,0.1000*%\n%MOMM*%\n%ADD11C,1.0000*%\n%ADD13BOX,2.0000*%\n%MOIN*%\n"
                     "D10*\nX0Y0D02*\nX10000Y0D01*\nD12*\nX0Y5000D03*\n%MOMM*%\nD11*\n"
                     "X0Y254000D02*\nX100000Y254000D01*\nD13*\nX200000Y127000D03*\nG70*\nD10*\n"
                     "X15000Y15000D03*\nG71*\nD12*\nX300000Y300000D03*\nM02*\n"},
};

} // namespace road
