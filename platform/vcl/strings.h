#pragma once

// The class library's string list: lines of text with the name=value and comma-text forms
// that settings, caption and layout texts are written in.

#include <string>
#include <vector>

#include "platform/sysutils.h" // SameText
#include "platform/vcl/types.h"

class TStream;

class TStrings : public TObject {
public:
    TStrings() = default;
    TStrings(std::initializer_list<std::string> lines) : lines_(lines) {}

    int Count() const { return static_cast<int>(lines_.size()); }
    // Index outside the list: EListError "List index out of bounds (i)".
    const std::string& operator[](int index) const;
    void Put(int index, const std::string& line);
    int Add(const std::string& line);
    void Insert(int index, const std::string& line);
    void Delete(int index);
    void Clear();
    void Assign(const TStrings& source);
    const std::vector<std::string>& Lines() const { return lines_; }
    bool operator==(const TStrings& o) const { return lines_ == o.lines_; }

    // The lines joined, each ended by CR LF; setting splits at CR LF, lone CR or lone LF.
    std::string Text() const;
    void SetText(const std::string& text);

    // Items separated by commas; an item holding blanks, commas or quotes is quoted with inner
    // quotes doubled. Reading also splits unquoted items at blanks, as the class library did.
    std::string CommaText() const;
    void SetCommaText(const std::string& text);

    // name=value lines; names are compared without regard to letter case.
    std::string Names(int index) const;
    int IndexOfName(const std::string& name) const;
    int IndexOf(const std::string& line) const;
    std::string Values(const std::string& name) const;
    // Replaces the value, appends name=value, or deletes the line when value is empty.
    void SetValues(const std::string& name, const std::string& value);

    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;
    // EFOpenError when the file cannot be opened.
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

private:
    void CheckIndex(int index) const;

    std::vector<std::string> lines_;
};

using TStringList = TStrings;

// Leading and trailing blanks and control characters removed.
std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
