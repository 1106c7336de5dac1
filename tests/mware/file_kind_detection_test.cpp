// The kind of a file as the open and drop commands decide it: every corpus file from its
// content whatever its name, documents and TRACE/PAD boards by extension and header, and the
// debug log.

#include "mware/document_file.h"
#include "mware/file_kind_detection.h"
#include "mware/mware_basis.h"
#include "mware/program_ini.h"

#include "platform/folders.h"

#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using cutils::TFileKind;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// What each corpus file is, from where it lies and what its writer named it; -1 for files that
// are no kind of their own (crash reproducers of a viewer).
int expected_kind(const fs::path& file, const fs::path& corpus) {
    const std::string relative = fs::relative(file, corpus).generic_string();
    const std::string name = file.filename().string();
    const std::string extension = lower(file.extension().string());
    const std::string folder = file.parent_path().filename().string();
    if (extension == ".poc")
        return -1;
    if (extension == ".dxf")
        return cutils::kFileKindDxf;
    if (extension == ".png")
        return cutils::kFileKindBinary;
    if (relative.rfind("kicad/", 0) == 0) {
        if (folder == "rs274x" || folder == "x2")
            return cutils::kFileKindGerber;
        if (folder.rfind("drill_", 0) == 0)
            return cutils::kFileKindDrill;
    }
    // A Protel drill file named ".TXT", and its binary drill file: one run of bytes without a
    // line end, which reads as neither Gerber nor drill text.
    if (name == "SE_SG_IF_V2.TXT")
        return cutils::kFileKindDrill;
    if (name == "SE_SG_IF_V2.DRL")
        return cutils::kFileKindUnknown;
    static const std::set<std::string> kDrill = {".drl", ".exc", ".cnc", ".ncd", ".xnc"};
    static const std::set<std::string> kGerber = {".gbr", ".gbx", ".grb", ".gdo", ".off", ".gtl",
                                                  ".gbl", ".gto", ".gbo", ".gts", ".gbs", ".gd1",
                                                  ".gg1", ".gm1", ".gm2", ".gp1", ".g2",  ".g3"};
    if (kDrill.count(extension) || (kGerber.count(extension) && name.find("drill") != name.npos))
        return cutils::kFileKindDrill;
    if (kGerber.count(extension))
        return cutils::kFileKindGerber;
    return cutils::kFileKindText; // read-me files, reports, aperture lists, placement lists
}

std::vector<fs::path> corpus_files(const fs::path& corpus) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(corpus))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FileKindDetection, EveryCorpusFileIsKnownByItsContentWhateverItsName) {
    const fs::path corpus = QX_CORPUS_DIR;
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "corpus not found at " << corpus;
    testing_support::TempDir dir;
    std::map<int, int> judged;
    int index = 0;
    for (const fs::path& file : corpus_files(corpus)) {
        const int expected = expected_kind(file, corpus);
        if (expected < 0)
            continue;
        std::string read;
        EXPECT_EQ(mware::AutoDetermineFileKind(file.string(), read), expected) << file;
        EXPECT_FALSE(read.empty()) << file;
        ++judged[expected];
        if (expected == cutils::kFileKindText || expected == cutils::kFileKindBinary)
            continue;
        // The same bytes under a neutral name, and under the names of the kinds that are taken
        // by their headers, which these files do not have.
        for (const char* extension : {".dat", ".vlt", ".pcb"}) {
            const std::string alias = dir.file("f" + std::to_string(index++) + extension);
            fs::create_symlink(file, alias);
            std::string alias_read;
            EXPECT_EQ(mware::AutoDetermineFileKind(alias, alias_read), expected) << alias << file;
            EXPECT_EQ(alias_read, read) << file;
        }
    }
    // The corpus holds every kind it is known for.
    EXPECT_GT(judged[cutils::kFileKindGerber], 150);
    EXPECT_GT(judged[cutils::kFileKindDrill], 80);
    EXPECT_GE(judged[cutils::kFileKindDxf], 20);
    EXPECT_GT(judged[cutils::kFileKindBinary], 80);
}

class HeaderKinds : public ::testing::Test {
protected:
    testing_support::TempDir dir;

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string document(const std::string& name) {
        mware::mware_basis database;
        mware::TCadFileHeader header;
        mware::TCadFileHeader::set_text(header.cad_name, "Veltris Lumora 1.0");
        const std::string path = dir.file(name);
        EXPECT_EQ(mware::SaveDocumentFile(path, header, database), mware::save_ok);
        return path;
    }
    static std::string trace_pad_header(const std::string& name, std::int32_t format) {
        std::string bytes(32, '\0');
        bytes.replace(0, name.size(), name);
        for (int i = 0; i < 4; ++i)
            bytes[24 + i] = static_cast<char>((format >> (8 * i)) & 0xff);
        bytes[28] = 7; // the second number is not looked at
        return bytes + std::string(100, '\x01');
    }
    static TFileKind kind(const std::string& path, std::string* read = nullptr) {
        std::string text;
        const TFileKind result = mware::AutoDetermineFileKind(path, text);
        if (read)
            *read = text;
        return result;
    }
};

TEST_F(HeaderKinds, DocumentsAreTakenByExtensionAndHeader) {
    for (const char* name : {"a.vlt", "a.pvlt", "a.VLT", "a.PVLT"}) {
        std::string read = "stale";
        EXPECT_EQ(kind(document(name), &read), cutils::kFileKindDocument) << name;
        EXPECT_TRUE(read.empty()) << name;
    }
    // Another spelling of the extension is judged by its content.
    std::string read;
    EXPECT_NE(kind(document("a.Vlt"), &read), cutils::kFileKindDocument);
    EXPECT_FALSE(read.empty());
    EXPECT_NE(kind(document("a.dat")), cutils::kFileKindDocument);

    // Gerber data saved under the document extension: its header fields are no numbers.
    const std::string gerber = "%FSLAX24Y24*%\r\n%MOIN*%\r\nG01*\r\nX1Y1D02*\r\nM02*\r\n";
    EXPECT_EQ(kind(write("art.vlt", gerber), &read), cutils::kFileKindGerber);
    EXPECT_EQ(read, gerber);
    // Digits where a document has them, but a header size below 1024.
    EXPECT_NE(kind(write("small.vlt", std::string(20, 'x') + "08360100" + std::string(900, ' '))),
              cutils::kFileKindDocument);
}

TEST_F(HeaderKinds, TracePadBoardsAreTakenByExtensionAndHeader) {
    EXPECT_EQ(kind(write("b.pcb", trace_pad_header("TRACE/PAD Ver1.0", 1))),
              cutils::kFileKindTracePad);
    EXPECT_EQ(kind(write("b.PCB", trace_pad_header("TRACE/PAD Ver1.0", 1))),
              cutils::kFileKindTracePad);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case refused[] = {
        {"c.Pcb", trace_pad_header("TRACE/PAD Ver1.0", 1)},
        {"c.dat", trace_pad_header("TRACE/PAD Ver1.0", 1)},
        {"d.pcb", trace_pad_header("TRACE/PAD Ver1.0", 2)},
        {"e.pcb", trace_pad_header("TRACE/PAD Ver1.0x", 1)},
        {"f.pcb", trace_pad_header("TRACE/PAD Ver2.0", 1)},
        {"g.pcb", trace_pad_header("TRACE/PAD Ver1.0", 1).substr(0, 31)},
    };
    for (const Case& c : refused) {
        std::string read;
        EXPECT_NE(kind(write(c.name, c.bytes), &read), cutils::kFileKindTracePad) << c.name;
        EXPECT_FALSE(read.empty()) << c.name;
    }
}

TEST_F(HeaderKinds, MissingFilesAndFoldersAreOfNoKind) {
    std::string read = "stale";
    EXPECT_EQ(kind(dir.file("missing.gbr"), &read), cutils::kFileKindUnknown);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(kind(dir.path(), &read), cutils::kFileKindUnknown);
    EXPECT_EQ(kind(write("empty.gbr", "")), cutils::kFileKindEmpty);
}

TEST_F(HeaderKinds, TheDebugLogHoldsOneDetectionWhenTheSettingsAskForIt) {
    testing_support::ScopedEnv documents("QXPATH_COMMON_DOCUMENTS", dir.path());
    ASSERT_TRUE(platform::ensure_shared_data_folder());
    const std::string settings = dir.file("settings.ini");
    const std::string gerber = write("art.gbr", "G04 hello*\r\nG01*\r\nX1Y1D02*\r\nM02*\r\n");
    const std::string log = mware::AutoDetermineLogPath();

    std::ofstream(settings) << "[Study]\nAUTODETERMINE_DEBUG=0\n";
    mware::SetProgramIniFile(settings);
    kind(gerber);
    EXPECT_FALSE(fs::exists(log));

    std::ofstream(settings) << "[Study]\nAUTODETERMINE_DEBUG=1\n";
    for (int run = 0; run < 2; ++run) {
        mware::ClearAutoDetermineLog();
        EXPECT_EQ(kind(gerber), cutils::kFileKindGerber);
    }
    std::ifstream in(log, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string expected =
        "Normal Gerber or Drill Examin =======================================\r\n"
        " Gerber Examin -----------------------------------------\r\n"
        "  G04 -> G04\r\n"
        "  hello -> hello\r\n"
        "  G01 -> G01 \u2191\r\n"
        "  X1Y1D02 -> X1Y1D02 \u2191\r\n"
        "  M02 -> M02 \u2191\r\n"
        "  ===================\r\n"
        " num of source words = 5 ::: num of analyzed words = 5\r\n";
    EXPECT_EQ(text, expected);

    mware::ClearAutoDetermineLog();
    EXPECT_FALSE(fs::exists(log));
    mware::SetProgramIniFile("");
}

} // namespace
