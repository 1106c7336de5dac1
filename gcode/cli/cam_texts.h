#pragma once

// The texts qxpath-cam prints, in English and in Japanese (the user's locale chooses, as for the
// other programs). A text with "%1", "%2" ... takes its values in that order.

#include <string>
#include <vector>

namespace cam_cli {

enum class TText {
    Usage,
    UnknownOption,
    MissingValue,
    BadNumber,
    BadDialect,
    BadSide,
    NoOutput,
    NoFiles,
    FileKind,
    FileSkippedOtherSide,
    FileNotMachined,
    FileUnknown,
    NothingToMachine,
    ConditionsFailed,
    ConversionFailed,
    ProgramFailed,
    DocumentFailed,
    ToolLine,
    TotalLine,
    Written,
    SkippedTool,
    // The kinds of board files, and what in a file's content decided its kind.
    KindTopCopper,
    KindBottomCopper,
    KindOutline,
    KindDrill,
    KindOther,
    KindUnknown,
    ContentDrillData,
    ContentOneAperture,
    ContentPads,
    // The command line of the height map and of streaming.
    BadLength,
    BadArea,
    SendOrProbe,
    SendOneFile,
    ProbeNoArea,
    ProbeNoOutput,
    ProbeNoFiles,
    HeightMapFailed,
    Levelled,
    // Streaming a program to a controller.
    FileUnreadable,
    LinkFailed,
    StreamProgress,
    StreamPaused,
    StreamInputEnded,
    StreamDone,
    StreamFailed,
    StreamStopped,
    // Probing a height map.
    ProbeProgress,
    ProbeFailed,
    ProbeWritten,
};

// The text in the user's language with the values put in.
std::string Text(TText text, const std::vector<std::string>& values = {});

// Whether the texts are the Japanese ones (set from the locale at start; tests may set it).
void SetJapanese(bool japanese);
bool IsJapanese();

} // namespace cam_cli
