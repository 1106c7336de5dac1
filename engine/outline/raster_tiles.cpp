// Run files laid out as tiles assembled into one picture (raster_image.h).

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/outline/raster_image.h"
#include "engine/outline/raster_image_rows.h"

namespace {

// Appends a row to the line: a first length of the same colour as the line's last joins it.
void runfile_line_append(std::vector<int32_t>* line, const std::vector<int32_t>& row) {
    size_t from = 0;
    // Lengths are signed, positive for set cells and the rest for unset, so a shared sign means
    // one run crosses the seam: {5, -3} with {-2, 4} gives {5, -5, 4}.
    if (!line->empty() && !row.empty() && (line->back() > 0) == (row.front() > 0)) {
        line->back() += row.front();
        from = 1;
    }
    line->insert(line->end(), row.begin() + static_cast<std::ptrdiff_t>(from), row.end());
}

// The line cut or padded with unset cells to the picture's width.
void fit_width(std::vector<int32_t>* line, int32_t width) {
    std::vector<int32_t> out;
    int32_t used = 0;
    for (int32_t v : *line) {
        const int32_t n = v > 0 ? v : -v;
        // The run that crosses the width is shortened and keeps its sign: {6, -8} at width 10
        // becomes {6, -4}. One starting exactly at the width is dropped, so no zero length is
        // stored.
        if (used + n > width) {
            if (width > used)
                out.push_back(v > 0 ? width - used : -(width - used));
            used = width;
            break;
        }
        out.push_back(v);
        used += n;
    }
    // Padding goes through the append so that it lengthens a trailing unset run: {6, -2} at width
    // 10 ends as {6, -4}.
    if (used < width)
        runfile_line_append(&out, {-(width - used)});
    line->swap(out);
}

// Both bounds are inclusive, hence the 1 added.
int32_t tile_width(const runfile_t& f) {
    return f.x1 - f.x0 + 1;
}

int32_t tile_height(const runfile_t& f) {
    return f.y1 - f.y0 + 1;
}

} // namespace

int32_t rimg_tiles(const char* out, int32_t kind, const char* const* names, int32_t columns,
                   int32_t rows) {
    // Grey is refused because the lines gathered here are signed run lengths, not level and length
    // pairs.
    if (!out || !names || columns < 1 || rows < 1 || kind == RIMG_GREY || kind < 0 || kind > 7)
        return err_raise(ST_BAD_ARG);
    sig_reset();
    std::vector<runfile_t> files(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (size_t i = 0; i < files.size(); ++i)
        if (int32_t st = runfile_open(names[i], &files[i]))
            return st;
    // The first row of tiles sets the picture's width; lines of later rows are cut or padded to
    // it.
    int32_t width = 0;
    for (int32_t k = 0; k < columns; ++k)
        width += tile_width(files[static_cast<size_t>(k)]);
    int32_t height = tile_height(files[static_cast<size_t>(columns - 1)]);
    for (int32_t j = 1; j < rows; ++j)
        height += tile_height(files[static_cast<size_t>(j * columns)]);
    (void)sig_begin_steps(100, static_cast<uint32_t>(height > 0 ? height : 1)); // progress only
    // Every line is held until all tiles are read, since the picture's height is their count and a
    // top-down kind begins with the last one.
    std::vector<std::vector<int32_t>> lines;
    for (int32_t j = 0; j < rows; ++j) {
        while (true) {
            if (sig_step() && sig_is_cancel())
                return -3;
            std::vector<int32_t> line;
            bool ended = false;
            // One row from each tile across makes a line. The first tile to run out ends this row
            // of tiles, and the partly built line is dropped.
            for (int32_t k = 0; k < columns && !ended; ++k) {
                runfile_t& f = files[static_cast<size_t>(j * columns + k)];
                ended = runfile_get_row(&f) != 0;
                // A row without runs still takes its tile's full width as unset cells, otherwise
                // the tiles after it would shift left.
                if (!ended)
                    runfile_line_append(&line, f.line.empty() ? std::vector<int32_t>{-tile_width(f)}
                                                              : f.line);
            }
            if (ended)
                break;
            fit_width(&line, width);
            lines.push_back(std::move(line));
        }
    }
    const auto n = static_cast<int32_t>(lines.size());
    const bool top_down = rimg_top_down(kind);
    rimg_picture_t pic{kind, width, n, 0, 0, 100 / 25.4, 100 / 25.4};
    // With 3 lines, a top-down file's row 0 is lines[2]. Progress is off here, so a cancel is
    // taken only in the reading loop, before the output is written.
    return rimg_write_rows(out, pic, 0, [&](int32_t i, std::vector<int32_t>* lengths) {
        *lengths = lines[static_cast<size_t>(top_down ? n - 1 - i : i)];
    });
}

int32_t rimg_assemble_tiles(const char* out, int32_t kind, const char* const* names,
                            int32_t columns, int32_t rows) {
    return rimg_tiles(out, kind, names, columns, rows);
}
