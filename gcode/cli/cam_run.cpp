#include "gcode/cli/cam_run.h"

#include "Utils/public_messages.h"
#include "gcode/cli/cam_conditions.h"
#include "gcode/cli/cam_help.h"
#include "gcode/cli/cam_options.h"
#include "gcode/cli/cam_texts.h"
#include "gcode/number_text.h"
#include "gcode/program_file.h"
#include "gcode/program_writer.h"
#include "mware/board_templates.h"
#include "mware/cad_file_header.h"
#include "mware/document_file.h"
#include "mware/height_map_file.h"
#include "mware/mware_basis.h"
#include "mware/system_palette.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace cam_cli {

namespace {

namespace fs = std::filesystem;
using mware::TLayerFileKind;

// The system file whose layer section gives the document's boards and layers.
constexpr const char* kSystemFile = "ENG/Lumora.sys";
constexpr const char* kDocumentProgram = "QX Path qxpath-cam";
// The separators a board's name is trimmed of at its end.
constexpr const char* kNameSeparators = "-_. ";

// Messages and progress of the libraries on the error stream; a question gets the cautious
// answer, since nobody is there to be asked.
class CliUserServices : public platform::UserServices {
public:
    explicit CliUserServices(std::ostream& errors) : errors_(errors) {}

    int message_box(const std::string& text, const std::string& caption, unsigned flags) override {
        errors_ << kProgramName << ": " << (caption.empty() ? "" : caption + ": ") << text << '\n';
        return platform::cautious_answer(flags);
    }
    void progress_begin(const std::string& caption, int) override {
        if (!caption.empty() && caption != last_caption_)
            errors_ << caption << "...\n";
        last_caption_ = caption;
    }
    void progress_step(int, const std::string&) override {}
    bool progress_cancelled() override { return false; }
    void progress_end() override {}

private:
    std::ostream& errors_;
    std::string last_caption_;
};

// The kind's name in the user's language.
std::string kind_text(TLayerFileKind kind) {
    switch (kind) {
    case TLayerFileKind::CopperTop:
        return Text(TText::KindTopCopper);
    case TLayerFileKind::CopperBottom:
        return Text(TText::KindBottomCopper);
    case TLayerFileKind::Outline:
        return Text(TText::KindOutline);
    case TLayerFileKind::Drill:
        return Text(TText::KindDrill);
    case TLayerFileKind::Other:
        return Text(TText::KindOther);
    case TLayerFileKind::Unknown:
        break;
    }
    return Text(TText::KindUnknown);
}

// What decided the kind: the attribute's value, the file's name, or (in the user's language)
// what the content holds, which the kind itself tells.
std::string source_text(const mware::TLayerFileClass& kind) {
    switch (kind.source) {
    case mware::TLayerKindSource::Attribute:
        return "X2 " + kind.evidence;
    case mware::TLayerKindSource::FileName:
        return kind.evidence;
    case mware::TLayerKindSource::Content:
        break;
    }
    switch (kind.kind) {
    case TLayerFileKind::Drill:
        return Text(TText::ContentDrillData);
    case TLayerFileKind::Outline:
        return Text(TText::ContentOneAperture);
    case TLayerFileKind::CopperTop:
        return Text(TText::ContentPads);
    default:
        return kind.evidence;
    }
}

TLayerFileKind other_side_copper(gcode::TBoardSide side) {
    return side == gcode::TBoardSide::Front ? TLayerFileKind::CopperBottom
                                            : TLayerFileKind::CopperTop;
}

class CamRun {
public:
    CamRun(const TCamOptions& options, std::ostream& out, std::ostream& errors)
        : options_(options), out_(out), errors_(errors), services_(errors) {}
    ~CamRun() {
        if (mware::public_messages() == &messages_)
            mware::publish_messages(nullptr);
    }
    CamRun(const CamRun&) = delete;
    CamRun& operator=(const CamRun&) = delete;

    int Run() {
        const platform::ScopedUserServices installed(services_);
        LoadMessages();
        TCamConditions conditions;
        std::string error;
        const std::string defaults =
            platform::join_path(platform::install_folder(), default_conditions_file);
        if (!LoadCamConditions(defaults, options_.conditions, conditions, error))
            return Fail(Text(TText::ConditionsFailed, {error}));
        ApplyCommandLine(options_, conditions);
        if (!ReadHeightMap())
            return kExitFailed;
        std::vector<mware::TBoardFile> files;
        if (!ClassifyFiles(files))
            return kExitFailed;
        if (files.empty())
            return Fail(Text(TText::NothingToMachine));
        if (!MakeDocument(conditions))
            return kExitFailed;
        const mware::TBoardConversionResult converted =
            mware::ConvertBoardFiles(db_, props_, files, conditions.conversion, conversion_log_);
        if (converted.status != mware::TBoardConversionStatus::Done)
            return Fail(Text(TText::ConversionFailed, {converted.subject, converted.message}));
        if (!options_.document.empty() && !SaveDocument())
            return kExitFailed;
        return WriteProgram(conditions);
    }

private:
    int Fail(const std::string& text) {
        errors_ << kProgramName << ": " << text << '\n';
        return kExitFailed;
    }

    // The map of --height-map, read whole and checked before anything is converted.
    bool ReadHeightMap() {
        if (options_.height_map.empty())
            return true;
        mware::height_map map;
        mware::height_map_problem problem = mware::read_height_map(options_.height_map, map);
        if (!problem)
            problem = map.validate();
        if (problem) {
            Fail(Text(TText::HeightMapFailed,
                      {mware::describe(problem, IsJapanese() ? platform::LANG_JAPANESE
                                                             : platform::LANG_ENGLISH)}));
            return false;
        }
        height_map_ = std::move(map);
        return true;
    }

    // The message table of the user's language, for the texts the libraries show by number.
    void LoadMessages() {
        if (messages_.LoadForLanguage(platform::install_folder()))
            mware::publish_messages(&messages_);
    }

    bool ClassifyFiles(std::vector<mware::TBoardFile>& files) {
        for (const std::string& path : options_.files) {
            const mware::TLayerFileClass kind = mware::ClassifyLayerFile(path);
            const std::string name = kind_text(kind.kind);
            const bool gerber = kind.format == cutils::kFileKindGerber;
            const bool readable = gerber || kind.format == cutils::kFileKindDrill;
            if (kind.kind == TLayerFileKind::Other) {
                out_ << Text(TText::FileNotMachined, {path, source_text(kind)}) << '\n';
                continue;
            }
            if (kind.kind == TLayerFileKind::Unknown || !readable ||
                (kind.kind != TLayerFileKind::Drill && !gerber)) {
                Fail(Text(TText::FileUnknown, {path}));
                return false;
            }
            if (kind.kind == other_side_copper(options_.side)) {
                out_ << Text(TText::FileSkippedOtherSide, {path, name}) << '\n';
                continue;
            }
            out_ << Text(TText::FileKind, {path, name, source_text(kind)}) << '\n';
            files.push_back({path, kind});
        }
        return true;
    }

    // A document of the system file's boards, whose special boards start with the tables of
    // the conditions, as Lumora's new document does.
    bool MakeDocument(const TCamConditions& conditions) {
        const mware::TMWConditions& tools = conditions.conversion.conditions;
        std::vector<mware::TCadFolder> templates;
        const std::string system_file =
            platform::join_path(platform::install_folder(), kSystemFile);
        if (!mware::ReadLayerSections(system_file, tools.ArtWorkApertures,
                                      mware::DefaultSystemPalette(),
                                      mware::default_layer_colour_slots, templates)) {
            Fail(Text(TText::ConditionsFailed, {"Cannot read the boards of " + system_file}));
            return false;
        }
        mware::GiveTemplatesConditionTables(templates, tools.ArtWorkApertures, tools,
                                            conditions.conversion.formats);
        db_.InitDatabase(props_, templates, platform::LANG_ENGLISH);
        return true;
    }

    bool SaveDocument() {
        mware::TCadFileHeader header;
        mware::TCadFileHeader::set_text(header.cad_name, kDocumentProgram);
        const platform::LocalTime now = platform::local_time_now();
        mware::TCadFileHeader::set_text(header.year, std::to_string(now.year));
        mware::TCadFileHeader::set_text(header.month, std::to_string(now.month));
        mware::TCadFileHeader::set_text(header.day, std::to_string(now.day));
        mware::TCadFileHeader::set_text(header.design_name, BoardNameOfFiles(options_.files));
        // The document keeps the map its program follows.
        db_.board_height_map = height_map_;
        try {
            if (mware::SaveDocumentFile(options_.document, header, db_) == mware::save_ok)
                return true;
        } catch (const Exception&) {
        }
        Fail(Text(TText::DocumentFailed, {options_.document}));
        return false;
    }

    int WriteProgram(const TCamConditions& conditions) {
        gcode::TProgramJob job;
        job.board_name = BoardNameOfFiles(options_.files);
        job.side = options_.side;
        job.conditions = conditions.gcode;
        mware::FillToolParamSet(conditions.tables, job.params);
        job.layers = gcode::SideLayers(gcode::MachiningLayers(props_), options_.side);
        if (height_map_)
            job.height_map = &*height_map_;
        const gcode::TProgramFileResult written =
            gcode::WriteProgramFile(db_, job, options_.output);
        if (!written.written())
            return Fail(Text(TText::ProgramFailed, {written.error}));
        for (const std::string& skipped : written.plan.plan.skipped)
            out_ << Text(TText::SkippedTool, {skipped}) << '\n';
        double length = 0;
        for (const gcode::TToolTotal& tool : gcode::ToolTotals(written.plan.plan)) {
            out_ << Text(TText::ToolLine,
                         {std::to_string(tool.number), gcode::NumberText(tool.diameter),
                          tool.layer_name, gcode::NumberText(tool.cut_length),
                          gcode::DurationText(tool.seconds)})
                 << '\n';
            length += tool.cut_length;
        }
        out_ << Text(TText::TotalLine,
                     {gcode::NumberText(length), gcode::DurationText(written.plan.plan.seconds)})
             << '\n';
        if (height_map_)
            out_ << Text(TText::Levelled,
                         {options_.height_map, std::to_string(height_map_->point_count()),
                          gcode::NumberText(height_map_->lowest()),
                          gcode::NumberText(height_map_->highest())})
                 << '\n';
        out_ << Text(TText::Written, {options_.output}) << '\n';
        return kExitWritten;
    }

    const TCamOptions& options_;
    std::ostream& out_;
    std::ostream& errors_;
    CliUserServices services_;
    mware::TPublicMessages messages_;
    mware::mware_basis db_;
    mware::TProp_Cad props_;
    std::ostringstream conversion_log_;
    std::optional<mware::height_map> height_map_;
};

} // namespace

std::string BoardNameOfFiles(const std::vector<std::string>& files) {
    if (files.empty())
        return "";
    std::string common = fs::path(files.front()).stem().string();
    for (const std::string& file : files) {
        const std::string stem = fs::path(file).stem().string();
        const auto differs = std::mismatch(common.begin(), common.end(), stem.begin(), stem.end());
        common.erase(differs.first, common.end());
    }
    const std::size_t last = common.find_last_not_of(kNameSeparators);
    common.erase(last == std::string::npos ? 0 : last + 1);
    return common.empty() ? fs::path(files.front()).stem().string() : common;
}

int RunCam(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    const TParsedOptions parsed = ParseOptions(arguments);
    if (parsed.options.help) {
        out << platform::help_text(kCamHelp, IsJapanese());
        return kExitWritten;
    }
    if (parsed.options.version) {
        out << platform::version_text(kCamHelp);
        return kExitWritten;
    }
    if (!parsed.error.empty()) {
        errors << kProgramName << ": " << parsed.error << '\n' << Text(TText::Usage);
        return kExitUsage;
    }
    // The conversions' libraries keep process-wide state; one run a process.
    CamRun run(parsed.options, out, errors);
    return run.Run();
}

} // namespace cam_cli
