#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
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

TEST(FileIo, AFolderIsNotReadAsAnEmptyFile) {
    TempDir dir;
    std::string bytes = "untouched";
    EXPECT_FALSE(platform::read_file(dir.path(), bytes));
    EXPECT_EQ(bytes, "untouched");
    EXPECT_FALSE(platform::read_file(dir.file("missing"), bytes));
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
