#pragma once

// Text helpers of the main program: splitting, words, replacing, shortening for display, the
// program's own strict text-to-number conversions, a reader of numbers with unit words and
// scale letters, settings request lists, the registry's few answers, the common documents
// folder and the version strings of the suite's files.
//
// The conversions raise EConvertError with "string to double convert error: illegal number"
// or "string to int convert error: illegal string"; callers catch it where a bad value is an
// expected condition.

#include "platform/file_io.h"
#include "platform/ini_file.h"

#include <string>
#include <vector>

namespace cutils {

// Texts and words -------------------------------------------------------------------------------

// Empties pieces, then cuts text at every occurrence of delimiter and appends the non-empty
// pieces in order; an empty delimiter stands for a single blank. Returns the number stored.
int SplitText(const std::string& text, const std::string& delimiter,
              std::vector<std::string>& pieces);
inline int SplitString(const std::string& text, const std::string& delimiter,
                       std::vector<std::string>& pieces) {
    return SplitText(text, delimiter, pieces);
}

// The word with the 0-based index; words are separated by runs of blanks and tabs. A negative
// index or one past the last word gives an empty text.
std::string GetWord(const std::string& text, int index);

// Builds in out the text with every occurrence of search replaced, left to right without
// overlaps, and returns the number of replacements. An empty search leaves out untouched.
int ReplaceAll(const std::string& search, const std::string& text, const std::string& replacement,
               std::string& out);
int ReplaceAllEx(const std::string& search, const std::string& text, const std::string& replacement,
                 std::string& out, bool ignore_case);

// Same length and equal characters, compared in ASCII upper case when ignoring case.
bool EqualText(const std::string& a, const std::string& b, bool ignore_case);

// A shortened form for narrow displays: head, "..." and tail, cut at character boundaries so
// that either part may be one character longer than half the room. Texts of at most
// max_length bytes, and a max_length below 5, are returned unchanged.
std::string TruncateMiddle(const std::string& text, int max_length);

void RemoveDots(std::string& text);

// Numbers in texts --------------------------------------------------------------------------------

// The whole text must be one number in strtod's syntax; leading white space is allowed,
// nothing may follow. An empty text (or a null pointer) gives 0.
double StringToDouble(const char* text);

// Decimal digits up to the first "." (the rest is ignored). Leading blanks and minus signs
// come before the digits (an odd count of minus signs negates), trailing blanks after them; a
// blank ends the number, so "12 " is 12 and "1 2" is an error. Control characters are skipped
// unless strict. Anything else, and values beyond int, raise EConvertError.
int StringToInt(const std::string& text, bool strict);

// Digits with leading and trailing blanks only, as in the fixed-width digit fields of file
// headers: "  12" and "12  " are 12. No sign, no point. An empty text gives 0.
int CStrToInt(const char* text);

// Numbers such as "10k", "4.7uF", "2 meg", "100 ohm": unit words are dropped, one scale letter
// multiplies. False, out untouched, for "NA", an empty text or anything without a number.
bool ParseScaledNumber(const std::string& text, double& out);

// Folders, registry, settings files, version strings --------------------------------------------

// The common documents folder, under which the shared data folder lies; no trailing separator.
std::string GetCommonDocumentsFolder();

// Registry roots by index.
constexpr int HKEY_CLASSES_ROOT_INDEX = 0;
constexpr int HKEY_CURRENT_USER_INDEX = 1;
constexpr int HKEY_LOCAL_MACHINE_INDEX = 2;
constexpr int HKEY_USERS_INDEX = 3;
constexpr int HKEY_CURRENT_CONFIG_INDEX = 4;

// There is no registry on Linux. The one key the suite reads, the program's "App Paths" entry
// ("Software\Microsoft\Windows\CurrentVersion\App Paths\qxpath.exe", value "Path"), answers
// the install folder; a missing value of that key gives an empty text. Any other key cannot
// be opened (false, out untouched) unless create is set, in which case it exists and is
// empty. A root index outside 0 to 4 gives false.
bool ReadRegistryString(int root, const std::string& key, const std::string& value_name,
                        std::string& out, bool create);

// Settings request lists: any sequence of records whose first, second and third members are
// texts (section, key, value), such as cutils::TutilsTriple of three strings.

// Sets every request's value to the one stored under its section and key, or an empty text;
// a missing file has no values. Raises EInOutError when the file exists but cannot be read.
template <class Requests> void ReadIniTriples(const std::string& file_name, Requests& requests) {
    const TMemIniFile ini(file_name);
    for (auto& request : requests)
        request.third = ini.ReadString(request.first, request.second, "");
}

namespace detail {
// Whether WriteIniTriples may change the file: false for an existing file that the user may not
// write (it is skipped silently, like a write-protected settings file on Windows).
bool settings_file_writable(const std::string& file_name);
// Saves ini; a file that cannot be created because its folder is missing or closed is skipped
// silently, every other failure raises EInOutError.
void save_settings_file(const TMemIniFile& ini, bool existed);
} // namespace detail

// Writes every request as section, key and value, keeping everything else of the file, and
// saves at once. See detail:: for the failures that are skipped.
template <class Requests>
void WriteIniTriples(const std::string& file_name, const Requests& requests) {
    if (!detail::settings_file_writable(file_name))
        return;
    const bool existed = platform::file_exists(file_name);
    TMemIniFile ini(file_name);
    for (const auto& request : requests)
        ini.WriteString(request.first, request.second, request.third);
    detail::save_settings_file(ini, existed);
}

// Appends the twelve version strings of one of the suite's files, in the order Comments,
// InternalName, ProductName, CompanyName, LegalCopyright, ProductVersion, FileDescription,
// LegalTrademarks, PrivateBuild, FileVersion, OriginalFilename, SpecialBuild; a value the
// build does not define is "-". Every file of the suite carries the suite's version, compiled
// in. A file that does not exist appends nothing. True when versions holds any entry after.
bool GetFileVersionStrings(const std::string& file_name, std::vector<std::string>& versions);

} // namespace cutils
