#pragma once

// The name tables of the classic aperture types, as aperture files and the user see them: twelve
// entries (undefined, the eight classic shapes, the two laser switches, custom), one table in
// capitals and one in small letters, with the conversions between a table index and a type.

#include <cstdint>

constexpr int32_t APT_NAME_COUNT = 12;

// The table and its count (a null count is skipped).
const char* const* apt_names_upper(int32_t* count);
const char* const* apt_names(int32_t* count);

// The type of a small-letter name of the table, compared exactly; 0 when it is not there.
int32_t apt_type_by_name(const char* name);
// Table index to type (0 for an index outside the table) and type to index: the classic types
// 1-8 are their own index, the laser switches 9 and 10, the types 9-22 are numbered on from 11
// (type + 2); any other type gives 0.
int32_t apt_type_of_index(int32_t index);
int32_t apt_index_of_type(int32_t type);
