#pragma once

// The language mechanism of every form. A form carries a TVariableLoader that reads the
// form's section of a caption file and writes the values into the published properties of the
// form and of the components it owns (captions, hints, items, fonts), and where it shows
// messages of its own a TVariableList of name=value texts that the caption file overrides.
// SaveToFile writes a caption file from a form's current texts.
//
// Caption file: lines; empty lines and lines beginning with "#" or "-" are comments; "[Name]"
// starts a section; in the section named like the owner, "path=value" sets the property that
// the dotted path names (Caption, Button1.Hint, Font.Name, VariableList1.T0). String values
// take \n, \r and \\ escapes; string lists take comma text. A variable list takes single
// texts ("VariableList1.T0=...") or, as the form designer stores it, all of them as the comma
// text of "VariableList1.Strings", each entry overriding the text of its name.

#include <string>

#include "platform/vcl/component.h"
#include "platform/vcl/strings.h"

class TStream;

namespace Usrvcl {

class TVariableLoader : public TComponent {
public:
    explicit TVariableLoader(TComponent* owner);

    // True: keys that name nothing are skipped; false: they raise EPropertyError.
    bool IgnoreUnexpected = true;
    TNotifyEvent OnLoaded;

    // The file's open error passes to the caller; nothing is applied then.
    virtual void LoadFromFile(const std::string& fileName);
    virtual void LoadFromStream(TStream& stream);
    // Writes the owner's texts as a caption file; with append, the owner's section is added
    // to the existing file, and the file's keys that the owner no longer has are retired.
    virtual void SaveToFile(const std::string& fileName, bool append);
    void Loaded() override;

    void PublishProperties(TPropList& list) override;
};

class TVariableList : public TComponent {
public:
    explicit TVariableList(TComponent* owner) : TComponent(owner) {}

    TStrings& Strings() { return strings_; }
    const TStrings& GetStrings() const { return strings_; }
    void SetStrings(const TStrings& strings) { strings_.Assign(strings); }

    // The name part of a line (before its first "="), trimmed; empty without "=".
    std::string GetKey(int index) const;
    // Replaces the name part of a line, keeping its value.
    void SetKey(int index, const std::string& key);
    // The value of the first line of that name, in any letter case; empty when none.
    std::string GetValue(const std::string& name) const { return strings_.Values(name); }
    // Replaces or appends the line; an empty value deletes it.
    void SetValue(const std::string& name, const std::string& value) {
        strings_.SetValues(name, value);
    }

    void PublishProperties(TPropList& list) override;

private:
    TStrings strings_;
};

namespace Usrvars {

// LF as "\n", CR as "\r", "\" as "\\"; multi-byte characters are copied whole.
std::string EscapeCRLF(const std::string& text);
// The inverse; a "\" before anything else is kept as it is.
std::string UnescapeCRLF(const std::string& text);

// The variable list of that name: component itself, or the first found among the components
// it owns, depth first; null when none.
TVariableList* FindVariableList(TComponent* component, const std::string& name);

// Applies caption-file lines to owner; a malformed line raises EPropertyError "Syntax error "
// + line, after the lines before it were applied.
void ApplyVariableLines(TComponent* owner, const TStrings& lines, bool ignore);

// Puts TVariableLoader and TVariableList on the palette page "User".
void Register();

} // namespace Usrvars

} // namespace Usrvcl
