#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/ini_writer.h"
#include "platform/sysutils.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace {

using testing_support::TempDir;

std::string contents(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(platform::read_file(path, bytes));
    return bytes;
}

void put(const std::string& path, const std::string& bytes) {
    platform::write_file_atomically(path, bytes);
}

TEST(IniFile, NamesIgnoreCaseAndValuesAreTrimmed) {
    TempDir dir;
    put(dir.file("a.ini"), "[WindowInfo]\nLeft = 120 \nTOP=30\n[Study]\nDEBUG=1\n");
    const TMemIniFile ini(dir.file("a.ini"));
    EXPECT_EQ(ini.ReadInteger("windowinfo", "left", 0), 120);
    EXPECT_EQ(ini.ReadString("WINDOWINFO", "Top", ""), "30");
    EXPECT_TRUE(ini.ReadBool("study", "debug", false));
    EXPECT_TRUE(ini.SectionExists("STUDY"));
    EXPECT_FALSE(ini.ValueExists("Study", "Missing"));
    EXPECT_EQ(ini.ReadString("Nowhere", "x", "fallback"), "fallback");
}

TEST(IniFile, TypedReadsFallBackOnBadValues) {
    TempDir dir;
    put(dir.file("a.ini"), "[S]\nI=12x\nF=1.5.2\nH=$1F\nX=0x10\nG=2.5e-3\nN=-7\n");
    const TMemIniFile ini(dir.file("a.ini"));
    EXPECT_EQ(ini.ReadInteger("S", "I", -1), -1);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 9.0), 9.0);
    EXPECT_EQ(ini.ReadInteger("S", "H", 0), 31);
    EXPECT_EQ(ini.ReadInteger("S", "X", 0), 16);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "G", 0.0), 0.0025);
    EXPECT_EQ(ini.ReadInteger("S", "N", 0), -7);
}

TEST(IniFile, RewriteKeepsUntouchedLinesOrderAndComments) {
    TempDir dir;
    const std::string original = "; settings\n"
                                 "[First]\n"
                                 "Alpha = 1\n"
                                 "; a comment\n"
                                 "beta=two\n"
                                 "\n"
                                 "[Second]\n"
                                 "Gamma=3\n";
    put(dir.file("a.ini"), original);
    TMemIniFile ini(dir.file("a.ini"));
    ini.WriteString("FIRST", "BETA", "changed");
    ini.WriteInteger("first", "Delta", 4);
    ini.WriteString("Third", "Eps", "5");
    EXPECT_EQ(contents(dir.file("a.ini")), original) << "TMemIniFile writes only on UpdateFile";
    ini.UpdateFile();
    EXPECT_EQ(contents(dir.file("a.ini")), "; settings\n"
                                           "[First]\n"
                                           "Alpha = 1\n"
                                           "; a comment\n"
                                           "beta=changed\n"
                                           "Delta=4\n"
                                           "\n"
                                           "[Second]\n"
                                           "Gamma=3\n"
                                           "[Third]\n"
                                           "Eps=5\n");
}

TEST(IniFile, CrlfFilesAreReadAndWrittenBackWithCrlf) {
    TempDir dir;
    put(dir.file("w.ini"), "[S]\r\nA=1\r\nB=2\r\n");
    TMemIniFile ini(dir.file("w.ini"));
    EXPECT_EQ(ini.ReadString("S", "A", ""), "1");
    EXPECT_EQ(ini.ReadSection("S"), (std::vector<std::string>{"A", "B"}));
    ini.DeleteKey("s", "a");
    ini.UpdateFile();
    EXPECT_EQ(contents(dir.file("w.ini")), "[S]\r\nB=2\r\n");
}

// Carriage returns left before line ends (an LF file edited on Windows) belong to the line
// end: a file written back keeps its line ends, so writing it again gives the same bytes.
TEST(IniFile, StrayCarriageReturnsDoNotChangeTheLineEndsOfARewrite) {
    struct Case {
        const char* file;
        const char* written;
    };
    for (const Case& c : {Case{"\n\r\r", "\n\n"}, Case{"[S]\r\r\nA=1\r\n", "[S]\r\nA=1\r\n"},
                          Case{"[S]\nA=1\r\r\n", "[S]\r\nA=1\r\n"},
                          Case{"; a\rb\n[S]\nA=x\r\n", "; a\rb\r\n[S]\r\nA=x\r\n"}}) {
        TempDir dir;
        put(dir.file("w.ini"), c.file);
        TMemIniFile(dir.file("w.ini")).UpdateFile();
        const std::string once = contents(dir.file("w.ini"));
        EXPECT_EQ(once, c.written);
        TMemIniFile(dir.file("w.ini")).UpdateFile();
        EXPECT_EQ(contents(dir.file("w.ini")), once);
    }
}

// A carriage return at a value's end, before a blank or a tab that ends the line, is no part of
// the value: kept, it would be written just before the line end and read back as part of it.
TEST(IniFile, CarriageReturnsAtAValuesEndsAreTrimmedLikeBlanks) {
    TempDir dir;
    put(dir.file("r.ini"), "[S]\nA=;\r\t\nB=\r x\ry \r\nC = \r\t\n");
    TMemIniFile ini(dir.file("r.ini"));
    EXPECT_EQ(ini.ReadString("S", "A", "?"), ";");
    EXPECT_EQ(ini.ReadString("S", "B", "?"), "x\ry");
    EXPECT_EQ(ini.ReadString("S", "C", "?"), "");
    ini.WriteString("S", "A", ini.ReadString("S", "A", "") + "0");
    ini.UpdateFile();
    EXPECT_EQ(TMemIniFile(dir.file("r.ini")).ReadString("S", "A", "?"), ";0");
}

TEST(IniFile, WriteThroughFormSavesEveryChangeAndRoundTrips) {
    TempDir dir;
    const std::string path = dir.file("new.ini");
    {
        TIniFile ini(path);
        ini.WriteFloat("Numbers", "Pi", 3.14159);
        ini.WriteBool("Numbers", "On", true);
        ini.WriteString("Texts", "Name", "日本語");
    }
    const TMemIniFile ini(path);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("numbers", "pi", 0.0), 3.14159);
    EXPECT_TRUE(ini.ReadBool("Numbers", "On", false));
    EXPECT_EQ(ini.ReadString("Texts", "Name", ""), "日本語");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Numbers", "Texts"}));
    EXPECT_EQ(ini.ReadSectionValues("Numbers"), (std::vector<std::string>{"Pi=3.14159", "On=1"}));
}

TEST(IniFile, ABatchOfWritesReplacesTheFileOnceAtItsEnd) {
    TempDir dir;
    const std::string path = dir.file("batch.ini");
    put(path, "[Keep]\nx=1\n");
    TIniFile ini(path);
    ini.Batch([&] {
        ini.WriteInteger("Tools", "T0", 3);
        ini.Batch([&] { ini.WriteInteger("Tools", "T1", 4); });
        // Neither the outer nor the inner batch has written yet.
        EXPECT_EQ(contents(path), "[Keep]\nx=1\n");
        ini.WriteString("Tools", "Side", "both");
    });
    EXPECT_EQ(contents(path), "[Keep]\nx=1\n[Tools]\nT0=3\nT1=4\nSide=both\n");
    // After the batch every change writes through again.
    ini.WriteInteger("Tools", "T0", 5);
    EXPECT_EQ(TMemIniFile(path).ReadInteger("Tools", "T0", 0), 5);
}

TEST(IniFile, ABatchThatThrowsWritesTheChangesBeforeAndThrowsOn) {
    TempDir dir;
    const std::string path = dir.file("thrown.ini");
    TIniFile ini(path);
    EXPECT_THROW(ini.Batch([&] {
        ini.WriteInteger("S", "Done", 1);
        throw EConvertError("'x' is not a valid number");
    }),
                 EConvertError);
    EXPECT_EQ(TMemIniFile(path).ReadInteger("S", "Done", 0), 1);
    // A batch that changes nothing writes nothing.
    std::filesystem::remove(path);
    ini.Batch([] {});
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(IniFile, EraseSectionRemovesItsKeys) {
    TempDir dir;
    put(dir.file("a.ini"), "[A]\nx=1\n[B]\ny=2\n");
    TMemIniFile ini(dir.file("a.ini"));
    ini.EraseSection("a");
    ini.UpdateFile();
    EXPECT_EQ(contents(dir.file("a.ini")), "[B]\ny=2\n");
}

TEST(IniFile, ShiftJisFileFromWindowsIsReadAsUtf8) {
    TempDir dir;
    // "[S]\nName=" + "日本" in Shift-JIS.
    put(dir.file("sj.ini"), "[S]\nName=\x93\xfa\x96\x7b\n");
    const TMemIniFile ini(dir.file("sj.ini"));
    EXPECT_EQ(ini.ReadString("S", "Name", ""), "日本");
}

TEST(IniFile, MissingFileIsEmptyAndUnwritableFolderRaises) {
    TempDir dir;
    TMemIniFile ini(dir.file("none/deeper/a.ini"));
    EXPECT_TRUE(ini.ReadSections().empty());
    ini.WriteString("S", "K", "V");
    EXPECT_THROW(ini.UpdateFile(), EInOutError);
}

TEST(IniFile, ManyKeysSaveAndReadBackEqual) {
    TempDir dir;
    const std::string path = dir.file("many.ini");
    constexpr int keys = 20000;
    {
        TMemIniFile ini(path);
        for (int i = 0; i < keys; ++i)
            ini.WriteInteger(i % 2 ? "Odd" : "Even", "Key" + std::to_string(i), i * 3);
        // Rewriting every key through another spelling changes its value in place.
        for (int i = 0; i < keys; i += 7)
            ini.WriteInteger(i % 2 ? "ODD" : "even", "KEY" + std::to_string(i), -i);
        ini.UpdateFile();
    }
    const TMemIniFile ini(path);
    const std::vector<std::string> even = ini.ReadSection("Even");
    ASSERT_EQ(even.size(), static_cast<std::size_t>(keys / 2));
    for (int i = 0; i < keys; ++i) {
        const std::string section = i % 2 ? "Odd" : "Even";
        EXPECT_EQ(ini.ReadInteger(section, "key" + std::to_string(i), 1), i % 7 ? i * 3 : -i) << i;
    }
    // The keys are saved in the order they were first written, as first spelt.
    for (std::size_t k = 0; k < even.size(); ++k)
        ASSERT_EQ(even[k], "Key" + std::to_string(2 * k));
}

TEST(IniFile, DuplicateKeysAndSectionsActOnTheFirstInFileOrder) {
    TempDir dir;
    put(dir.file("d.ini"), "[S]\nk=1\nK=2\n; end\n[s]\nk=3\n[T]\nx=9\n");
    TMemIniFile ini(dir.file("d.ini"));
    EXPECT_EQ(ini.ReadString("S", "k", ""), "1");
    ini.WriteString("S", "k", "one");
    ini.DeleteKey("S", "K"); // the first "k", just rewritten
    EXPECT_EQ(ini.ReadString("S", "k", ""), "2");
    ini.DeleteKey("S", "k");
    EXPECT_FALSE(ini.ValueExists("S", "k")) << "the second section is never looked at";
    // With its last key gone a section takes a new key at its start, before its comments.
    ini.WriteString("S", "n", "new");
    ini.UpdateFile();
    EXPECT_EQ(contents(dir.file("d.ini")), "[S]\nn=new\n; end\n[s]\nk=3\n[T]\nx=9\n");
    ini.EraseSection("S"); // both sections of the name
    EXPECT_FALSE(ini.SectionExists("s"));
    ini.WriteString("s", "k", "4");
    ini.UpdateFile();
    EXPECT_EQ(contents(dir.file("d.ini")), "[T]\nx=9\n[s]\nk=4\n");
}

TEST(IniFile, NewKeyAfterADeletedLastKeyGoesBeforeTheTrailingLines) {
    TempDir dir;
    put(dir.file("t.ini"), "[S]\na=1\n; middle\nb=2\n\n; trailing\n[U]\n");
    TMemIniFile ini(dir.file("t.ini"));
    ini.DeleteKey("S", "b");
    ini.WriteString("S", "c", "3");
    ini.WriteString("S", "", "no key"); // a line without a name: never found
    ini.WriteString("S", "d", "4");
    EXPECT_FALSE(ini.ValueExists("S", ""));
    ini.UpdateFile();
    EXPECT_EQ(contents(dir.file("t.ini")),
              "[S]\na=1\nc=3\nd=4\n=no key\n; middle\n\n; trailing\n[U]\n");
}

TEST(IniFile, ACopyKeepsItsOwnKeys) {
    TempDir dir;
    put(dir.file("c.ini"), "[S]\na=1\n");
    TMemIniFile original(dir.file("c.ini"));
    TMemIniFile copy(original);
    copy.WriteString("S", "a", "changed");
    copy.WriteString("S", "b", "2");
    original.DeleteKey("S", "a");
    EXPECT_EQ(copy.ReadString("S", "A", ""), "changed");
    EXPECT_EQ(copy.ReadSection("S"), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(original.ValueExists("S", "a"));
    original = copy;
    copy.Clear();
    EXPECT_EQ(original.ReadString("s", "b", ""), "2");
    EXPECT_TRUE(copy.ReadSections().empty());
}

// Names of every length up to two words, with the bytes next to the capitals: only 'A' to
// 'Z' match their small letters.
TEST(IniFile, OnlyAsciiLettersIgnoreCaseInNamesOfAnyLength) {
    const std::string pattern = "aZ@[`{\xC1\xDA_09mQ";
    const auto other_case = [](std::string name) {
        for (char& c : name) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return name;
    };
    TMemIniFile ini("");
    std::vector<std::string> names;
    for (std::size_t length = 1; length <= 17; ++length) {
        std::string name;
        for (std::size_t i = 0; i < length; ++i)
            name += pattern[(i + length) % pattern.size()];
        names.push_back(name);
        ini.WriteString("S", name, std::to_string(length));
    }
    for (const std::string& name : names) {
        EXPECT_EQ(ini.ReadString("s", other_case(name), ""), std::to_string(name.size())) << name;
        for (const auto& [from, to] : {std::pair{'@', '`'}, {'[', '{'}, {'\xC1', '\xE1'}}) {
            std::string near = name;
            for (char& c : near)
                c = c == from ? to : c;
            if (near != name) {
                EXPECT_FALSE(ini.ValueExists("S", near)) << name;
            }
        }
    }
}

// Each write of a key read gives its line a new text, which the key's name lies in: the key
// is still found by any spelling, keeps its first spelling and leaves its duplicate alone.
TEST(IniFile, AKeyRewrittenOftenIsFoundAndWrittenAsFirstSpelt) {
    TempDir dir;
    put(dir.file("r.ini"), "[S]\n  LongNameOfAKey007 = old \nlongnameofakey007=dup\nb=2\n");
    TMemIniFile ini(dir.file("r.ini"));
    std::string value;
    for (int i = 0; i < 40; ++i) {
        value += static_cast<char>('a' + i % 26);
        ini.WriteString("s", i % 2 ? "LONGNAMEOFAKEY007" : "longNameOfAKey007", value);
        ASSERT_EQ(ini.ReadString("S", "LongNameOfAKey007", ""), value) << i;
    }
    ini.UpdateFile();
    EXPECT_EQ(contents(dir.file("r.ini")),
              "[S]\nLongNameOfAKey007=" + value + "\nlongnameofakey007=dup\nb=2\n");
    ini.DeleteKey("S", "longnameofakey007");
    EXPECT_EQ(ini.ReadString("S", "LongNameOfAKey007", ""), "dup");
    ini.WriteString("S", "LongNameOfAKey007", "again");
    EXPECT_EQ(ini.ReadSectionValues("S"),
              (std::vector<std::string>{"longnameofakey007=again", "b=2"}));
}

TEST(IniFile, SectionKeysFindWhatReadStringFinds) {
    TempDir dir;
    put(dir.file("k.ini"), "[S]\nA = 1 \na=2\nEmpty=\n; c=3\n[s]\nb=4\n");
    const TMemIniFile ini(dir.file("k.ini"));
    const TMemIniFile::SectionKeys keys = ini.FindSectionKeys("s");
    for (const char* ident : {"a", "A", "Empty", "c", "b", "", "missing"}) {
        const std::optional<std::string_view> value = keys.Find(ident);
        EXPECT_EQ(value.has_value(), ini.ValueExists("S", ident)) << ident;
        EXPECT_EQ(std::string(value.value_or("none")), ini.ReadString("S", ident, "none")) << ident;
    }
    EXPECT_FALSE(ini.FindSectionKeys("Missing").Find("a").has_value());
}

// The one-pass writer against the in-memory form cleared and written key by key: the same
// bytes, over no file, an LF file and a CRLF file.
TEST(IniFile, OnePassWriterWritesWhatTheInMemoryFormWrites) {
    struct Section {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys; // none: the section is not written
    };
    const std::vector<Section> sections = {{"First", {{"a", "1"}, {"LongerKeyName007", ""}}},
                                           {"Empty", {}},
                                           {"Second", {{"x", "a;b; c"}, {"Y", "2.5"}}},
                                           {"Last", {}},
                                           {"Third", {{"z", "=equals"}}}};
    TempDir dir;
    for (const char* old : {"", "[Old]\nkept=no\n", "; old\r\n[Old]\r\nkept=no\r\n"}) {
        const std::string in_memory = dir.file("memory.ini"), one_pass = dir.file("pass.ini");
        if (*old != '\0') {
            put(in_memory, old);
            put(one_pass, old);
        } else {
            std::filesystem::remove(in_memory);
            std::filesystem::remove(one_pass);
        }
        TMemIniFile ini(in_memory);
        ini.Clear();
        platform::IniFileWriter writer(one_pass);
        for (const Section& section : sections) {
            writer.Section(section.name);
            for (const auto& [ident, value] : section.keys) {
                ini.WriteString(section.name, ident, value);
                writer.Write(ident, value);
            }
        }
        ini.UpdateFile();
        writer.UpdateFile();
        EXPECT_EQ(contents(one_pass), contents(in_memory)) << old;
    }
}

TEST(FileIo, AFolderOrAPipeIsNotReadAsAFile) {
    TempDir dir;
    std::string bytes = "untouched";
    EXPECT_FALSE(platform::read_file(dir.path(), bytes));
    EXPECT_EQ(bytes, "untouched");
    EXPECT_FALSE(platform::read_file(dir.file("missing"), bytes));
    // A named pipe with no writer would block a reading open for good.
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(platform::read_file(pipe, bytes));
    EXPECT_EQ(bytes, "untouched");
}

TEST(FileIo, AReadGivesEveryByteOfTheFile) {
    TempDir dir;
    // Zero bytes, line ends of both kinds and a size past any one read's buffer.
    std::string written("head\0\r\n", 7);
    for (int i = 0; written.size() < 200000; ++i)
        written += std::to_string(i * 7919) + (i % 3 ? "\n" : "\r\n");
    for (const std::string& bytes : {std::string(), std::string("x"), written}) {
        put(dir.file("r.bin"), bytes);
        std::string read = "stale";
        ASSERT_TRUE(platform::read_file(dir.file("r.bin"), read));
        EXPECT_EQ(read, bytes);
    }
}

TEST(FileIo, AtomicWriteKeepsPermissionsAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("keep.txt");
    put(path, "old");
    ::chmod(path.c_str(), 0640);
    put(path, "new");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(contents(path), "new");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(FileIo, AtomicWriteThroughALinkReplacesTheLinkedFile) {
    TempDir dir;
    const std::string target = dir.file("kept.ini");
    const std::string link = dir.file("link.ini");
    put(target, "old");
    ::chmod(target.c_str(), 0640);
    std::filesystem::create_symlink(target, link);
    put(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(contents(target), "new");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);

    // A link to a file not there yet creates that file.
    const std::string dangling = dir.file("dangling.ini");
    std::filesystem::create_symlink(dir.file("later.ini"), dangling);
    put(dangling, "first");
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(contents(dir.file("later.ini")), "first");
}

} // namespace
