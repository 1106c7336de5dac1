#pragma once

// A custom aperture file turned into an aperture list: rounds, squares and lines become plain
// apertures, the laser switches apertures without sizes, and every generated outline (cut-corner
// squares, cut rounds, thermals, CUSTOM bodies) a custom aperture naming a shape of the list
// ("$$Cutsqr20", "$$Thermal1" + D code ...). The shapes belong to the list.

#include <cstdint>
#include <string>
#include <unordered_set>

struct apt_list_t;
struct cap_entry_t;
struct shape_t;
struct shapes_t;

// The names of a list's shapes, kept by a load as it adds shapes, so that finding a free name
// never walks the whole shape list (a file of many custom apertures stays linear).
using cap_names_t = std::unordered_set<std::string>;

// Initialises the list (take an empty or cleared one) and fills it from the file through the
// current table, which is left empty. A file that is not a custom aperture file gives an empty
// list. Null list: 0xF001. Returns 0.
[[nodiscard]] int32_t cap_file_load(const char* path, apt_list_t* list);

// One entry as an aperture of the list; D codes up to 9 are refused (nothing added).
[[nodiscard]] int32_t cap_entry_to_aperture(apt_list_t* list, const cap_entry_t* entry,
                                            cap_names_t* names = nullptr);
// A custom aperture (type 9) for the entry's generated shape, sized by the shape's box about
// the origin; nothing when no shape could be made.
void cap_custom_aperture(apt_list_t* list, const cap_entry_t* entry, cap_names_t* names = nullptr);
// A new shape of the list under the entry's name, filled by the entry's kind; null when it
// could not be made.
[[nodiscard]] int32_t cap_entry_shape(apt_list_t* list, const cap_entry_t* entry, shape_t** out,
                                      cap_names_t* names = nullptr);
// The base of the kind followed by the D code; when the list has a shape of that name already,
// that name followed by "_1", "_2" ... (empty for kinds without a shape). With `names` the
// names are looked up there instead of in the shape list.
[[nodiscard]] int32_t cap_shape_name(const cap_entry_t* entry, std::string* out,
                                     const shapes_t* shapes, const cap_names_t* names = nullptr);
// A square of the entry's side with its corners cut by the entry's cut, as one dark path about
// the origin; nothing when the cut is more than half the side.
[[nodiscard]] int32_t cap_cutsqr_outline(const cap_entry_t* entry, shape_t* shape);
// The entry's CUSTOM body as the shape's items.
[[nodiscard]] int32_t cap_custom_outline(const cap_entry_t* entry, shape_t* shape);
