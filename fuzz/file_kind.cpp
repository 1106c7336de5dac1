// The file kind detection: the input is any file a user opens or drops, under a name whose
// extension is taken only with a valid header (a document's), so the content decides. The
// detection must give a kind code, hand back a prefix of the file as what it read, and trace
// every step into a log without failing; the word analysis also runs over the whole input as
// one text without line ends.

#include "Utils/gerber_drill_words.h"
#include "mware/file_kind_detection.h"

#include "platform/user_services.h"

#include "fuzz/fuzz_support.h"

#include <sstream>
#include <string>

namespace {

class CountingLog : public cutils::TDetectionLog {
public:
    void Write(const std::string& text) override { bytes += text.size(); }
    std::size_t bytes = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScriptedUserServices services; // messages are recorded, never shown
    platform::ScopedUserServices scope(services);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::input_file(data, size, "input.vlt");
    std::string read;
    const int kind = mware::AutoDetermineFileKind(path, read);
    fuzz::check(kind >= cutils::kFileKindUnknown && kind <= cutils::kFileKindBinary,
                "kind code in range");
    fuzz::check(read.empty() || input.compare(0, read.size(), read) == 0,
                "the read text is the start of the file");

    std::istringstream in(input);
    const cutils::TDetectionContent content = cutils::ReadDetectionContent(in);
    fuzz::check(content.lines.size() <= 11, "at most 11 lines");
    CountingLog log;
    if (!content.lines.empty())
        cutils::ExamineContent(content.lines, content.joined, &log);
    const int stream = cutils::ExamineGerberOrDrillStream(input, &log);
    fuzz::check(stream >= 0 && stream <= 2, "stream verdict in range");
    return 0;
}
