#include "Usrvcl/Usrvars.h"

#include <ctime>

#include "platform/sysutils.h"
#include "platform/text_encoding.h"
#include "platform/vcl/class_registry.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/streams.h"

namespace Usrvcl {

namespace {

struct Split {
    std::string head;
    std::string rest;
    bool found = false;
};

// Head (trimmed) and the verbatim rest around the first separator; the whole text trimmed as
// head when there is none. Text is UTF-8, so no byte of a character can pass for a separator.
Split SplitAtSeparator(const std::string& text, char separator) {
    const auto at = text.find(separator);
    if (at == std::string::npos)
        return {Trim(text), {}, false};
    return {Trim(text.substr(0, at)), text.substr(at + 1), true};
}

[[noreturn]] void syntax_error(const std::string& line) {
    throw EPropertyError("Syntax error " + line);
}

bool is_comment(const std::string& line) {
    return line.empty() || line[0] == '#' || line[0] == '-';
}

// A section header's name; raises on a header without "]".
std::string section_of(const std::string& line) {
    const Split s = SplitAtSeparator(line.substr(1), ']');
    if (!s.found)
        syntax_error(line);
    return s.head;
}

// Walks the lines of the owner's section: each key=value line goes to apply(index, key, value).
template <typename Apply>
void WalkOwnerSection(const std::string& owner, const TStrings& lines, Apply apply) {
    std::string section;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        if (is_comment(line))
            continue;
        if (line[0] == '[') {
            section = section_of(line);
            continue;
        }
        if (section != owner)
            continue;
        const Split kv = SplitAtSeparator(line, '=');
        if (!kv.found)
            syntax_error(line);
        apply(i, kv.head, kv.rest);
    }
}

bool ApplyVariable(TPersistent& instance, const std::string& key, const std::string& value,
                   bool ignore);

// A component's name is how the dialogs and the sections of caption files find it: a caption
// file sets texts and cannot rename what it describes.
bool IsComponentName(TPersistent& instance, const std::string& name) {
    return SameText(name, "Name") && dynamic_cast<TComponent*>(&instance) != nullptr;
}

bool SetSimpleProperty(TPersistent& instance, const std::string& name, const std::string& value) {
    if (IsComponentName(instance, name))
        return false;
    const TPropList props = instance.PublishedProperties();
    const TPropInfo* info = props.Find(name);
    if (!info)
        return false;
    switch (info->Kind) {
    case TTypeKind::String:
        info->SetString(Usrvars::UnescapeCRLF(value));
        return true;
    case TTypeKind::Integer:
        info->SetInteger(StrToInt(value));
        return true;
    case TTypeKind::Object:
        if (info->Name != name)
            return false;
        if (auto* list = dynamic_cast<TStrings*>(info->GetObject())) {
            list->SetCommaText(value);
            return true;
        }
        return false;
    }
    return false;
}

bool SetPathProperty(TPersistent& instance, const Split& path, const std::string& value,
                     bool ignore) {
    const TPropList props = instance.PublishedProperties();
    const TPropInfo* info = props.Find(path.head);
    if (info && info->Kind == TTypeKind::Object && info->Name == path.head) {
        if (auto* object = dynamic_cast<TPersistent*>(info->GetObject()))
            return ApplyVariable(*object, path.rest, value, ignore);
    }
    auto* component = dynamic_cast<TComponent*>(&instance);
    TComponent* owned = component ? component->FindComponent(path.head) : nullptr;
    if (!owned)
        return false;
    if (auto* list = dynamic_cast<TVariableList*>(owned)) {
        const std::string key = Trim(path.rest);
        if (SameText(key, "Strings")) {
            // The whole list as comma text, as the form designer stores it: each name=value
            // entry overrides the text of that name, the others keep their built-in texts.
            TStrings entries;
            entries.SetCommaText(value);
            for (const std::string& entry : entries.Lines()) {
                const std::size_t equals = entry.find('=');
                if (equals != std::string::npos)
                    list->SetValue(Trim(entry.substr(0, equals)),
                                   Usrvars::UnescapeCRLF(entry.substr(equals + 1)));
            }
            return true;
        }
        list->SetValue(key, Usrvars::UnescapeCRLF(value));
        return true;
    }
    return ApplyVariable(*owned, path.rest, value, ignore);
}

// Sets the property the key names; false (or EPropertyError when not ignoring) when it names
// nothing. Errors name the part of the path that reached this level.
bool ApplyVariable(TPersistent& instance, const std::string& key, const std::string& value,
                   bool ignore) {
    const Split path = SplitAtSeparator(key, '.');
    const bool applied = path.found ? SetPathProperty(instance, path, value, ignore)
                                    : SetSimpleProperty(instance, path.head, value);
    if (!applied && !ignore)
        throw EPropertyError("Key " + key + " not found");
    return applied;
}

bool is_one_of(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
}

// A variable list's name=value entry as a caption file line holds it: the value escaped as the
// reader unescapes it, so line breaks and backslashes come back as they were.
std::string EscapedEntry(const std::string& entry) {
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos)
        return entry;
    return entry.substr(0, equals + 1) + Usrvars::EscapeCRLF(entry.substr(equals + 1));
}

void CollectVariables(TPersistent& instance, const std::string& prefix, TStrings& out) {
    const TPropList props = instance.PublishedProperties();
    for (const TPropInfo& p : props.Items()) {
        if (p.Kind == TTypeKind::Integer && is_one_of(p.Name, {"HelpContext", "ItemIndex"})) {
            out.Add(prefix + p.Name + "=" + std::to_string(p.GetInteger()));
        } else if (p.Kind == TTypeKind::String &&
                   is_one_of(p.Name,
                             {"Caption", "Filter", "HelpKeyword", "Hint", "Text", "Title"})) {
            out.Add(prefix + p.Name + "=" + Usrvars::EscapeCRLF(p.GetString()));
        } else if (p.Kind == TTypeKind::Object) {
            TObject* object = p.GetObject();
            if (auto* font = dynamic_cast<TFont*>(object)) {
                out.Add(prefix + p.Name + ".Charset=" + std::to_string(font->Charset()));
                out.Add(prefix + p.Name + ".Name=" + Usrvars::EscapeCRLF(font->Name()));
                out.Add(prefix + p.Name + ".Size=" + std::to_string(font->Size()));
            } else if (auto* list = dynamic_cast<TStrings*>(object);
                       list && is_one_of(p.Name, {"Items", "Lines"})) {
                out.Add(prefix + p.Name + "=" + list->CommaText());
            }
        }
    }
    auto* component = dynamic_cast<TComponent*>(&instance);
    if (!component)
        return;
    for (int i = 0; i < component->ComponentCount(); ++i) {
        TComponent* c = component->Components(i);
        if (c->Name().empty())
            continue;
        if (auto* list = dynamic_cast<TVariableList*>(c)) {
            for (const std::string& line : list->Strings().Lines()) {
                const std::string trimmed = TrimLeft(line);
                if (!trimmed.empty())
                    out.Add(prefix + c->Name() + "." + EscapedEntry(trimmed));
            }
        } else {
            CollectVariables(*c, prefix + c->Name() + ".", out);
        }
    }
}

std::string now_text() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%x %X", &local);
    return buffer;
}

} // namespace

namespace Usrvars {

std::string EscapeCRLF(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = platform::utf8_char_length(text, i);
        const char c = text[i];
        if (n > 1)
            out.append(text, i, n);
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
        i += n;
    }
    return out;
}

std::string UnescapeCRLF(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = platform::utf8_char_length(text, i);
        if (n > 1 || text[i] != '\\' || i + 1 == text.size()) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        switch (text[i + 1]) {
        case 'n':
            out += '\n';
            i += 2;
            break;
        case 'r':
            out += '\r';
            i += 2;
            break;
        case '\\':
            out += '\\';
            i += 2;
            break;
        default:
            out += '\\';
            i += 1;
            break;
        }
    }
    return out;
}

TVariableList* FindVariableList(TComponent* component, const std::string& name) {
    if (!component)
        return nullptr;
    if (auto* list = dynamic_cast<TVariableList*>(component); list && list->Name() == name)
        return list;
    for (int i = 0; i < component->ComponentCount(); ++i)
        if (TVariableList* found = FindVariableList(component->Components(i), name))
            return found;
    return nullptr;
}

void ApplyVariableLines(TComponent* owner, const TStrings& lines, bool ignore) {
    WalkOwnerSection(owner->Name(), lines,
                     [&](int, const std::string& key, const std::string& value) {
                         ApplyVariable(*owner, key, value, ignore);
                     });
}

void Register() {
    RegisterComponent<TVariableLoader>("User", "TVariableLoader");
    RegisterComponent<TVariableList>("User", "TVariableList");
}

} // namespace Usrvars

TVariableLoader::TVariableLoader(TComponent* owner) : TComponent(owner) {}

void TVariableLoader::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}

void TVariableLoader::LoadFromStream(TStream& stream) {
    TStrings lines;
    lines.LoadFromStream(stream);
    // Caption files written on Windows are Shift-JIS; ours are UTF-8.
    TStrings text;
    text.SetText(platform::text_from_windows(lines.Text()));
    if (Owner())
        Usrvars::ApplyVariableLines(Owner(), text, IgnoreUnexpected);
}

void TVariableLoader::SaveToFile(const std::string& fileName, bool append) {
    TComponent* owner = Owner();
    if (!owner)
        return;
    TStrings collected;
    CollectVariables(*owner, "", collected);
    if (!append) {
        TStrings file{"#", "# Created on " + now_text(), "#", "[" + owner->Name() + "]"};
        for (const std::string& line : collected.Lines())
            file.Add(line);
        file.SaveToFile(fileName);
        return;
    }
    TStrings file;
    file.LoadFromFile(fileName);
    TStrings text;
    text.SetText(platform::text_from_windows(file.Text()));
    WalkOwnerSection(owner->Name(), text,
                     [&](int index, const std::string& key, const std::string&) {
                         const int i = collected.IndexOfName(key);
                         if (i >= 0)
                             collected.Delete(i);
                         else
                             text.Put(index, "-" + text[index]);
                     });
    for (const std::string& line : {std::string(), std::string("#"), "# Added on " + now_text(),
                                    std::string("#"), "[" + owner->Name() + "]"})
        text.Add(line);
    for (const std::string& line : collected.Lines())
        text.Add(line);
    text.SaveToFile(fileName);
}

void TVariableLoader::Loaded() {
    if (OnLoaded)
        OnLoaded(this);
}

void TVariableLoader::PublishProperties(TPropList& list) {
    TComponent::PublishProperties(list);
    list.AddInteger(
        "IgnoreUnexpected", [this] { return IgnoreUnexpected; },
        [this](long long v) { IgnoreUnexpected = v != 0; });
}

std::string TVariableList::GetKey(int index) const {
    const std::string& line = strings_[index];
    const auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : Trim(line.substr(0, eq));
}

void TVariableList::SetKey(int index, const std::string& key) {
    const std::string& line = strings_[index];
    const auto eq = line.find('=');
    strings_.Put(index,
                 key + "=" + (eq == std::string::npos ? std::string() : line.substr(eq + 1)));
}

void TVariableList::PublishProperties(TPropList& list) {
    TComponent::PublishProperties(list);
    list.AddObject("Strings", [this] { return &strings_; });
}

} // namespace Usrvcl
