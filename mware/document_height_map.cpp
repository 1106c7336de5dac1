/*
 * Turns a height map into the bytes kept between a document's header and its body, and back.
 * Writer and reader go through the same fields in the same order, so a change to one needs the
 * same change to the other and to the size sum in the fit check.
 */
#include "mware/document_height_map.h"

#include "mware/body_reader.h"
#include "mware/body_writer.h"
#include "mware/cad_file_header.h"

namespace mware {

namespace {

constexpr std::string_view kSectionTag = "QXPATH HEIGHT MAP";
constexpr std::int32_t kSectionVersion = 0;

} // namespace

std::string height_map_section(const height_map& map) {
    std::string bytes(kSectionTag);
    body_writer w(bytes);
    w.write_int32(kSectionVersion);
    const height_map_area& area = map.area();
    for (const double value : {area.x, area.y, area.width, area.height, map.spacing()})
        w.write_double(value);
    w.write_int32(map.columns());
    w.write_int32(map.rows());
    for (int row = 0; row < map.rows(); ++row)
        for (int column = 0; column < map.columns(); ++column)
            w.write_double(map.z(column, row));
    return bytes;
}

bool fits_in_document(const height_map& map) {
    // The tag takes 17 bytes and the fixed fields 52, so with the 836 header bytes 9094 remain for
    // points: 1136 points fit, 1137 do not.
    const std::size_t size =
        kSectionTag.size() + 4 + 5 * 8 + 2 * 4 + static_cast<std::size_t>(map.point_count()) * 8;
    return TCadFileHeader::stored_size + size <= kLargestHeaderSize;
}

std::optional<height_map> read_height_map_section(std::string_view bytes) {
    // Free bytes that are empty or shorter than the tag also compare unequal and give no map.
    if (bytes.substr(0, kSectionTag.size()) != kSectionTag)
        return std::nullopt;
    body_reader r(bytes.substr(kSectionTag.size()));
    std::int32_t version = 0, columns = 0, rows = 0;
    height_map_area area;
    double spacing = 0;
    if (!r.read_version(version, kSectionVersion, kSectionVersion) || !r.read_double(area.x) ||
        !r.read_double(area.y) || !r.read_double(area.width) || !r.read_double(area.height) ||
        !r.read_double(spacing) || !r.read_int32(columns) || !r.read_int32(rows))
        return std::nullopt;
    // Matching the counts before the loop keeps each set_z index inside the rebuilt grid.
    height_map map;
    // The grid is made again from its area and spacing, so the counts can only agree with it.
    if (make_height_map(area, spacing, map) || map.columns() != columns || map.rows() != rows)
        return std::nullopt;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            double z = 0;
            if (!r.read_double(z))
                return std::nullopt;
            map.set_z(column, row, z);
        }
    // Bytes left unread are accepted, because zero padding may follow the section up to the body.
    return map;
}

} // namespace mware
