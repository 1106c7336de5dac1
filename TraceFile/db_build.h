#pragma once

// The facade through which the TRACE/PAD and DOS imports hand tables and figures to the one
// document builder of the running import (mware::db_builder()). Every call needs a current
// builder: callers bracket their calls with DbBuild_Begin and DbBuild_End. Layer numbers are the
// older program's (-1 the layer being drawn on, 0 to 11); angles are in degrees.

#include <cstdint>
#include <string>

namespace mware {
struct TMWDBBuilderHost;
}

namespace tracefile {

// A new current builder writing into the host's document (the one before is dropped).
int DbBuild_Begin(const mware::TMWDBBuilderHost& host);
// Writes what the builder collected into the document and drops it; false when the document
// has no contour layer to take the figures (the tables are written all the same).
bool DbBuild_End();

int DbBuild_Flash(int layer, int aperture, double x, double y, double angle);
int DbBuild_Line(int layer, int aperture, double x1, double y1, double x2, double y2);
int DbBuild_Arc(int layer, int aperture, double cx, double cy, double radius, double start,
                double end);
// The code and the two floats are carried by the older program's records but not used.
int DbBuild_Text(int layer, int font, int code, int vertical_base, int horizontal_base,
                 double height, double width, double unused1, double angle, double unused2,
                 double x, double y, const std::string& text);
// A group of the roles 4 (group), 2048 (body), 4096 (head) or 8192 (area head) gathers the lines
// and arcs up to DbBuild_GroupEnd into outlines: closed when the open flag is 0, a filled area
// under an area head for its first body (mark 1), a hole for the others. Other roles do nothing.
int DbBuild_GroupBegin(int layer, int role, int second_byte, int open_flag, int group_number,
                       int head_first_child, int record_number, int first_body_mark);
int DbBuild_GroupEnd();

// The table entries collected for the boards and the conditions.
void DbBuild_RandCombi(int first, int second, int third);
void DbBuild_PatternAperture(int number, int kind, double size1, double size2);
void DbBuild_DrillAperture(int number, double size);
void DbBuild_MillAperture(int number, double size);
void DbBuild_RouteAperture(int number, double size);

} // namespace tracefile
