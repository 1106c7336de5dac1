/*
 * Stores narrow-gap results in a fixed little-endian binary layout and reads them back. The
 * writers and readers mirror each other field by field, so a change of order or type in one has to
 * be made in the other. Nested parts begin with a 32-bit zero mark that the reader checks. Readers
 * fill temporaries and assign at the end, so a failed read leaves the caller's object as it was.
 * Stream readers report failure through the failbit, the file loader through its result.
 */
#include "Utils/narrow_infomation.h"

#include "platform/file_io.h"

#include <cstring>
#include <sstream>

namespace cutils {

namespace {

// Fixed at compile time from macros that GCC and Clang predefine.
constexpr bool kHostLittle = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

template <class T> void put(std::ostream& out, T value) {
    if (!out)
        return;
    // The value goes through memcpy because reading a double through a pointer to another type
    // would be undefined. On a big-endian host the index runs backwards, so the 32-bit value 1 is
    // written as 01 00 00 00 everywhere.
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    unsigned char little[sizeof(T)];
    for (std::size_t k = 0; k < sizeof(T); ++k) // little-endian whatever the host
        little[k] = bytes[kHostLittle ? k : sizeof(T) - 1 - k];
    out.write(reinterpret_cast<const char*>(little), sizeof(T));
}

// The value is assigned only after all its bytes have arrived.
template <class T> bool get(std::istream& in, T& value) {
    unsigned char little[sizeof(T)];
    if (!in.read(reinterpret_cast<char*>(little), sizeof(T)))
        return false;
    unsigned char bytes[sizeof(T)];
    for (std::size_t k = 0; k < sizeof(T); ++k)
        bytes[kHostLittle ? k : sizeof(T) - 1 - k] = little[k];
    std::memcpy(&value, bytes, sizeof(T));
    return true;
}

// One byte whatever the size of bool on the host; on reading, any non-zero byte counts as true.
void put_bool(std::ostream& out, bool value) {
    put<std::uint8_t>(out, value ? 1 : 0);
}

bool get_bool(std::istream& in, bool& value) {
    std::uint8_t byte = 0;
    if (!get(in, byte))
        return false;
    value = byte != 0;
    return true;
}

// A mark that must read as 0.
bool get_mark(std::istream& in) {
    std::int32_t mark = -1;
    return get(in, mark) && mark == 0;
}

// Needed where the bytes were readable but wrong, as with a non-zero mark: the stream itself would
// still look good to the caller.
std::istream& fail(std::istream& in) {
    in.setstate(std::ios::failbit);
    return in;
}

} // namespace

std::ostream& WriteNarrowValues(std::ostream& out, const TNarrowInfomation& r) {
    put<std::int32_t>(out, 0);
    for (double value :
         {r.gap_width, r.reserved_value, r.area_min_x, r.area_min_y, r.area_max_x, r.area_max_y})
        put(out, value);
    return out;
}

std::ostream& WriteNarrowVertex(std::ostream& out, const TutilsVertex& v) {
    put<std::int32_t>(out, 0);
    for (double value : {v.x, v.y, v.start_angle, v.end_angle, v.radius})
        put(out, value);
    put_bool(out, v.arc);
    return out;
}

// A record takes 261 bytes: 4 for its mark, 52 for the values with theirs, 24 for six integers, 45
// for each of four vertices and 1 for the flag. kNarrowRecordBytes has to agree, or
// LoadNarrowResultFile refuses the file.
std::ostream& WriteNarrowInfomation(std::ostream& out, const TNarrowInfomation& r) {
    if (!out)
        return out;
    put<std::int32_t>(out, 0);
    WriteNarrowValues(out, r);
    for (std::int32_t value : {r.board_handle, r.layer_handle, r.side_a_handle, r.side_a_index,
                               r.side_b_handle, r.side_b_index})
        put(out, value);
    // The two pairs are interleaved: first points of both, then second points. The reader uses the
    // same order.
    WriteNarrowVertex(out, r.gap_segment[0]);
    WriteNarrowVertex(out, r.second_pair[0]);
    WriteNarrowVertex(out, r.gap_segment[1]);
    WriteNarrowVertex(out, r.second_pair[1]);
    put_bool(out, r.flag);
    return out;
}

std::istream& ReadNarrowValues(std::istream& in, TNarrowInfomation& r) {
    if (!in)
        return in;
    double values[6];
    if (!get_mark(in))
        return fail(in);
    for (double& value : values)
        if (!get(in, value))
            return fail(in);
    r.gap_width = values[0];
    r.reserved_value = values[1];
    r.area_min_x = values[2];
    r.area_min_y = values[3];
    r.area_max_x = values[4];
    r.area_max_y = values[5];
    return in;
}

std::istream& ReadNarrowVertex(std::istream& in, TutilsVertex& v) {
    if (!in)
        return in;
    double values[5];
    bool arc = false;
    if (!get_mark(in))
        return fail(in);
    for (double& value : values)
        if (!get(in, value))
            return fail(in);
    if (!get_bool(in, arc))
        return fail(in);
    // The five numbers are passed on in the order in which WriteNarrowVertex wrote them.
    v = TutilsVertex(values[0], values[1], values[2], values[3], values[4], arc);
    return in;
}

std::istream& ReadNarrowInfomation(std::istream& in, TNarrowInfomation& record) {
    if (!in)
        return in;
    if (!get_mark(in))
        return fail(in);
    TNarrowInfomation read;
    // The nested reader has already set the failbit, so the stream is returned as it is.
    if (!ReadNarrowValues(in, read))
        return in;
    for (std::int32_t* value : {&read.board_handle, &read.layer_handle, &read.side_a_handle,
                                &read.side_a_index, &read.side_b_handle, &read.side_b_index})
        if (!get(in, *value))
            return fail(in);
    for (TutilsVertex* v :
         {&read.gap_segment[0], &read.second_pair[0], &read.gap_segment[1], &read.second_pair[1]})
        if (!ReadNarrowVertex(in, *v))
            return in;
    if (!get_bool(in, read.flag))
        return fail(in);
    record = read;
    return in;
}

void SaveNarrowResultFile(const std::string& path, const TNarrowResultFile& file) {
    // The whole file is built in memory first, so the path is touched by a single call with the
    // complete contents.
    std::ostringstream out(std::ios::binary);
    put(out, file.board_handle);
    put(out, file.layer_handle);
    put(out, static_cast<std::uint32_t>(file.records.size()));
    for (const TNarrowInfomation& record : file.records)
        WriteNarrowInfomation(out, record);
    platform::write_file_atomically(path, out.str());
}

bool LoadNarrowResultFile(const std::string& path, TNarrowResultFile& file) {
    std::string bytes;
    if (!platform::read_file(path, bytes))
        return false;
    std::istringstream in(bytes, std::ios::binary);
    TNarrowResultFile read;
    std::uint32_t count = 0;
    if (!get(in, read.board_handle) || !get(in, read.layer_handle) || !get(in, count))
        return false;
    // The count must account for every byte, so a damaged count never drives an allocation.
    if (bytes.size() != kNarrowHeaderBytes + std::size_t{count} * kNarrowRecordBytes)
        return false;
    read.records.resize(count);
    for (TNarrowInfomation& record : read.records)
        if (!ReadNarrowInfomation(in, record))
            return false;
    // Reached only when every record was read, so on false the caller's file object is unchanged.
    file = std::move(read);
    return true;
}

} // namespace cutils
