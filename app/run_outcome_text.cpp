#include "app/run_outcome_text.h"

#include <cstdio>

namespace {

using machine_run::TRunStatus;

// The tool of the result's record, -1 past the records.
int tool_of(const machine_run::TRunResult& result, const machine_run::TRunJob& job) {
    const int record = result.resume.record;
    return record >= 0 && record < static_cast<int>(job.records.size())
               ? job.records[static_cast<std::size_t>(record)].tool
               : -1;
}

// "工具 T のパス P の要素 E" of the result's position (numbers from 1).
std::string where(const machine_run::TRunResult& result, const machine_run::TRunJob& job) {
    char text[96];
    std::snprintf(text, sizeof text, "工具 %d のパス %d の要素 %d", tool_of(result, job),
                  result.resume.path + 1, result.resume.element + 1);
    return text;
}

// What ended the run, after the place where it happened.
std::string fault_text(machine_run::TRunFault fault) {
    switch (fault) {
    case machine_run::TRunFault::LinkLost:
        return "で加工機との接続が切れました。";
    case machine_run::TRunFault::GarbledAnswer:
        return "で加工機の応答が読めませんでした。";
    case machine_run::TRunFault::RefusedMove:
        return "で加工機が移動を拒否しました。";
    case machine_run::TRunFault::LateAnswer:
        return "で加工機の応答が時間内にありませんでした。";
    case machine_run::TRunFault::None:
        break;
    }
    return "で加工機が応答しなくなりました。";
}

} // namespace

std::string RunOutcomeText(const machine_run::TRunResult& result, const machine_run::TRunJob& job,
                           bool japanese) {
    if (result.status == TRunStatus::Done)
        return {};
    if (!japanese)
        return result.message;
    switch (result.status) {
    case TRunStatus::Stopped:
        return where(result, job) + "の前で停止しました。";
    case TRunStatus::MachineFault:
        return where(result, job) + fault_text(result.fault);
    case TRunStatus::NothingToMachine:
        return "レイヤーに加工するものがありません。";
    case TRunStatus::ToolMissing:
        return "工具 " + std::to_string(tool_of(result, job)) +
               " が加工機の工具テーブルにありません。";
    case TRunStatus::SpindleOutOfRange:
        return "工具 " + std::to_string(tool_of(result, job)) + " の主軸回転数 " +
               std::to_string(result.spindle.rpm) + " rpm は加工機の範囲 " +
               std::to_string(result.spindle.lower_rpm) + " - " +
               std::to_string(result.spindle.upper_rpm) + " rpm の外にあります。";
    case TRunStatus::OutsideLimits:
        return where(result, job) + "がソフトリミットの外にあります。";
    case TRunStatus::NotConnected:
        return "加工機に接続できませんでした。";
    case TRunStatus::ToolChangeCancelled:
        return "工具 " + std::to_string(tool_of(result, job)) + " への交換が取り消されました。";
    case TRunStatus::Cancelled:
        return "最初の移動の前に加工が取り消されました。";
    case TRunStatus::HeightMapIncomplete:
        return "基板の高さマップに高さのない点があります。基板をもう一度プローブしてください。";
    case TRunStatus::MapAboveRapids: {
        char text[320];
        std::snprintf(text, sizeof text,
                      "高さマップの最も高い点は加工機の基板面より %.3f mm 上にあります。"
                      "逃げ高さ %.3f mm を加えると早送りは %.3f mm 上を通る必要があり、"
                      "ヘッドの上がる高さ (%.3f mm) を超えます。",
                      result.rapids.highest, result.rapids.clearance, result.rapids.needed,
                      result.rapids.up);
        return text;
    }
    case TRunStatus::Done:
        break;
    }
    return result.message;
}
