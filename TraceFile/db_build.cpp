/*
 * Passes import calls on to the one current document builder, dropping arguments the builder does
 * not take. DbBuild_Begin installs the builder, the figure and table calls fill it, and
 * DbBuild_End commits and removes it. A file-wide flag remembers whether a group was opened, so
 * that begin and end calls stay paired even for ignored roles.
 */
#include "TraceFile/db_build.h"

#include "mware/document_builder.h"
#include "platform/assertion.h"

namespace tracefile {

namespace {

// Whether a group of the builder is open, so that ending a group that a role did not open
// leaves the builder's own state alone.
bool group_open = false;

// Calls outside a DbBuild_Begin and DbBuild_End pair have no builder to work on and trip the
// assertion.
mware::TMWDBBuilder2& builder() {
    QX_ASSERT(mware::db_builder() != nullptr);
    return *mware::db_builder();
}

} // namespace

int DbBuild_Begin(const mware::TMWDBBuilderHost& host) {
    mware::db_builder() = std::make_unique<mware::TMWDBBuilder2>(host);
    group_open = false;
    return 1;
}

bool DbBuild_End() {
    // Commit has to run before the reset, which destroys the collected figures along with the
    // builder.
    const bool written = builder().Commit();
    mware::db_builder().reset();
    group_open = false;
    return written;
}

int DbBuild_Flash(int layer, int aperture, double x, double y, double angle) {
    builder().PutFlash(layer, aperture, x, y, angle);
    return 1;
}

int DbBuild_Line(int layer, int aperture, double x1, double y1, double x2, double y2) {
    builder().PutLine(layer, aperture, x1, y1, x2, y2);
    return 1;
}

int DbBuild_Arc(int layer, int aperture, double cx, double cy, double radius, double start,
                double end) {
    builder().PutArc(layer, aperture, cx, cy, radius, start, end);
    return 1;
}

int DbBuild_Text(int layer, int font, int, int vertical_base, int horizontal_base, double height,
                 double width, double, double angle, double, double x, double y,
                 const std::string& text) {
    builder().PutText(layer, font, vertical_base, horizontal_base, height, width, angle, x, y,
                      text);
    return 1;
}

int DbBuild_GroupBegin(int layer, int role, int, int open_flag, int group_number, int, int,
                       int first_body_mark) {
    // An ignored role still returns 1, and its matching DbBuild_GroupEnd then finds no open group
    // and does nothing.
    if (role != 4 && role != 2048 && role != 4096 && role != 8192)
        return 1;
    // Fill is 1 for an area, -1 for a hole and 0 for a plain outline: role 8192 with mark 1 gives
    // 1, role 8192 with mark 2 gives -1, and role 2048 gives 0 whatever the mark.
    const int fill = role == 8192 ? (first_body_mark == 1 ? 1 : -1) : 0;
    builder().BeginChain(layer, open_flag, group_number, fill);
    group_open = true;
    return 1;
}

int DbBuild_GroupEnd() {
    if (group_open)
        builder().EndChain();
    group_open = false;
    return 1;
}

void DbBuild_RandCombi(int first, int second, int third) {
    builder().AddRandCombi(first, second, third);
}

void DbBuild_PatternAperture(int number, int kind, double size1, double size2) {
    builder().AddArtworkAperture(number, kind, size1, size2);
}

void DbBuild_DrillAperture(int number, double size) {
    builder().AddDrillAperture(number, size);
}

void DbBuild_MillAperture(int number, double size) {
    builder().AddOutlineAperture(number, size);
}

void DbBuild_RouteAperture(int number, double size) {
    builder().AddOutwardAperture(number, size);
}

} // namespace tracefile
