#include "machine/proc_section.h"

#include "machine/machine_policy.h"
#include "machine/proc_ranges.h"
#include "mware/exact_number_text.h"
#include "mware/settings_fields.h"
#include "platform/ini_file.h"

#include <cstdio>
#include <type_traits>
#include <variant>

namespace machine {

namespace {

using Member =
    std::variant<int TProcSection::*, std::int16_t TProcSection::*, double TProcSection::*,
                 TPoint TProcSection::*, std::string TProcSection::*>;

struct Field {
    const char* key;
    Member member;
    // The calibration program leaves the key as the file has it.
    bool kept_by_calibration = false;
};

#define QX_FIELD(name)                                                                             \
    Field {                                                                                        \
#name, &TProcSection::name                                                                 \
    }

const Field fields[] = {
    QX_FIELD(Type),
    QX_FIELD(PRODUCTNO),
    QX_FIELD(ZResolt),
    QX_FIELD(P0ABS),
    QX_FIELD(P1ABS),
    QX_FIELD(P4ABS),
    QX_FIELD(ORGABS),
    QX_FIELD(P2),
    QX_FIELD(CorrectDeg),
    QX_FIELD(CorrectCross),
    QX_FIELD(CrossMethod),
    QX_FIELD(CROSSOPT),
    QX_FIELD(CurTB),
    QX_FIELD(Home),
    QX_FIELD(OriginCross),
    QX_FIELD(BoardT),
    QX_FIELD(SuteAtu),
    QX_FIELD(CutDepth),
    QX_FIELD(JogStep),
    QX_FIELD(RapidSpeed),
    QX_FIELD(ProcSpeed),
    QX_FIELD(DrillWait),
    QX_FIELD(UpWait),
    QX_FIELD(DownWait),
    QX_FIELD(SpinUpWait),
    QX_FIELD(ZSpeed1),
    QX_FIELD(ZSpeed2),
    QX_FIELD(CAMERAEXIST),
    QX_FIELD(CMROFFST),
    QX_FIELD(CMRHEIGHT),
    QX_FIELD(CurATC),
    QX_FIELD(DmyATC),
    QX_FIELD(HASAKIOption),
    QX_FIELD(HASAKIPOS),
    QX_FIELD(SurfaceOption),
    QX_FIELD(SIMMODE),
    QX_FIELD(DspBefore),
    QX_FIELD(Dspafter),
    QX_FIELD(OderRPM),
    QX_FIELD(SUBCHACK),
    QX_FIELD(SendCmdMax),
    QX_FIELD(THICKLIMIT),
    Field{"ATCTOOLMSG", &TProcSection::ATCTOOLMSG, true},
    Field{"REMAINDISP", &TProcSection::REMAINDISP, true},
};

#undef QX_FIELD

std::string real_text(double value) {
    if (!MachinePolicy().CalibrationProcKeys)
        return mware::exact_number_text(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    return buffer;
}

std::string pair_text(double a, double b) {
    return real_text(a) + ";" + real_text(b);
}

TPoint read_pair(const mware::FieldReader& in, const std::string& value) {
    const auto parts = mware::split_fields(value, 2, true);
    if (parts[0].empty() || parts[1].empty())
        throw in.located("'" + value + "' is not two numbers separated by \";\"");
    return {in.finite(parts[0]), in.finite(parts[1])};
}

void read_field(const mware::FieldReader& in, const Field& f, const std::string& value,
                TProcSection& proc) {
    std::visit(
        [&](auto member) {
            using T = std::decay_t<decltype(proc.*member)>;
            if constexpr (std::is_same_v<T, double>)
                proc.*member = in.finite(value);
            else if constexpr (std::is_same_v<T, TPoint>)
                proc.*member = read_pair(in, value);
            else if constexpr (std::is_same_v<T, std::string>)
                proc.*member = value;
            else
                proc.*member = in.integer<T>(value);
        },
        f.member);
}

std::string field_text(const Field& f, const TProcSection& proc) {
    return std::visit(
        [&](auto member) -> std::string {
            using T = std::decay_t<decltype(proc.*member)>;
            if constexpr (std::is_same_v<T, double>)
                return real_text(proc.*member);
            else if constexpr (std::is_same_v<T, TPoint>)
                return pair_text((proc.*member).x, (proc.*member).y);
            else if constexpr (std::is_same_v<T, std::string>)
                return proc.*member;
            else
                return std::to_string(proc.*member);
        },
        f.member);
}

void read_resolutions(const TMemIniFile& ini, const std::string& path, TProcSection& proc) {
    if (ini.ValueExists(kProcSection, "XYResolt")) {
        const mware::FieldReader in(path, kProcSection, "XYResolt");
        const TPoint r = read_pair(in, ini.ReadString(kProcSection, "XYResolt", ""));
        if (r.x <= 0 || r.y <= 0)
            throw in.located("a resolution must be greater than 0");
        proc.XResolt = r.x;
        proc.YResolt = r.y;
    }
    if (proc.ZResolt <= 0)
        throw mware::FieldReader(path, kProcSection, "ZResolt")
            .located("a resolution must be greater than 0");
}

void read_z_reference(const TMemIniFile& ini, const std::string& path, TProcSection& proc) {
    if (!ini.ValueExists(kProcSection, "ZposInf"))
        return;
    const mware::FieldReader in(path, kProcSection, "ZposInf");
    const auto parts =
        mware::split_fields(ini.ReadString(kProcSection, "ZposInf", ""), proc.ZposInf.size(), true);
    for (std::size_t i = 0; i < proc.ZposInf.size(); ++i)
        if (!parts[i].empty())
            proc.ZposInf[i] = in.finite(parts[i]);
}

std::string z_reference_text(const TProcSection& proc) {
    std::string text;
    for (double v : proc.ZposInf)
        text += (text.empty() ? "" : ";") + real_text(v);
    return text;
}

} // namespace

void ReadProcSection(const TMemIniFile& ini, const std::string& path, TProcSection& proc) {
    TProcSection read = proc;
    for (const Field& f : fields)
        if (ini.ValueExists(kProcSection, f.key))
            read_field(mware::FieldReader(path, kProcSection, f.key), f,
                       ini.ReadString(kProcSection, f.key, ""), read);
    read_resolutions(ini, path, read);
    read_z_reference(ini, path, read);
    CheckProcRanges(path, read);
    proc = read;
}

void WriteProcSection(TMemIniFile& ini, const TProcSection& proc) {
    const bool calibration = MachinePolicy().CalibrationProcKeys;
    for (const Field& f : fields)
        if (!(calibration && f.kept_by_calibration))
            ini.WriteString(kProcSection, f.key, field_text(f, proc));
    if (!calibration)
        ini.WriteString(kProcSection, "XYResolt", pair_text(proc.XResolt, proc.YResolt));
    ini.WriteString(kProcSection, "ZposInf", z_reference_text(proc));
}

void ReadAtcPositions(const TMemIniFile& ini, const std::string& path, const char* section,
                      TProcSection& proc) {
    auto table = proc.ATCPOSINF;
    for (int pocket = 0; pocket < kAtcPockets; ++pocket) {
        char key[16];
        std::snprintf(key, sizeof key, "ATCNO%02d", pocket);
        if (!ini.ValueExists(section, key))
            continue;
        const mware::FieldReader in(path, section, key);
        const auto parts = mware::split_fields(ini.ReadString(section, key, ""), 2, false);
        table[pocket] = {in.integer<std::int32_t>(parts[0]), in.integer<std::int32_t>(parts[1])};
    }
    proc.ATCPOSINF = table;
}

void WriteAtcPositions(TMemIniFile& ini, const TProcSection& proc) {
    for (int pocket = 0; pocket < kAtcPockets; ++pocket) {
        char key[16], value[32];
        std::snprintf(key, sizeof key, "ATCNO%02d", pocket);
        std::snprintf(value, sizeof value, "%ld,%ld", static_cast<long>(proc.ATCPOSINF[pocket].x),
                      static_cast<long>(proc.ATCPOSINF[pocket].y));
        ini.WriteString(kAtcSection, key, value);
    }
}

} // namespace machine
