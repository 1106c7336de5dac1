#pragma once

// Small files of the faults Lumora's Gerber road had against the engine's reading: an inch
// macro pad with a size parameter, apertures with holes, a millimetre macro saved in inch, and
// step-and-repeat copies of mixed polarity that overlap.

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
};

} // namespace road
