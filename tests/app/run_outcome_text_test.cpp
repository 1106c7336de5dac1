// How the end of a machining run reads: the engine's text in English, the same facts (tool,
// path and element counted from 1) in Japanese, nothing for a run that was done.
#include <gtest/gtest.h>

#include "app/run_outcome_text.h"
#include "mware/tool_paths.h"

namespace {

using machine_run::TRunStatus;

// Hands hand-filled run results to RunOutcomeText and compares the whole returned string. Results
// that need no more than a status, a position and a fault kind go through one table, checked in
// both languages. The spindle and height map refusals carry extra numbers and are built one by
// one. A result left at its default status closes the test and must give an empty text in both
// languages.
TEST(RunOutcomeText, NamesTheToolPathAndElementInTheProgramsLanguage) {
    machine_run::TRunJob job;
    // Only the tools are filled in, so the path and element numbers can come from nowhere but the
    // position. {1, 2, 4} reads as record 1, which has tool 5, then path 3 and element 5.
    job.records.resize(2);
    job.records[0].tool = 3;
    job.records[1].tool = 5;
    struct Case {
        TRunStatus status;
        machine_run::TRunPosition at;
        const char* japanese;
        // Rows without a fault get None. A MachineFault with None still needs a sentence, the
        // general one saying that the machine stopped answering.
        machine_run::TRunFault fault = machine_run::TRunFault::None;
    };
    const Case cases[] = {
        {TRunStatus::Stopped, {1, 2, 4}, "工具 5 のパス 3 の要素 5の前で停止しました。"},
        {TRunStatus::MachineFault,
         {0, 0, 0},
         "工具 3 のパス 1 の要素 1で加工機が応答しなくなりました。"},
        {TRunStatus::MachineFault,
         {0, 0, 0},
         "工具 3 のパス 1 の要素 1で加工機との接続が切れました。",
         machine_run::TRunFault::LinkLost},
        {TRunStatus::MachineFault,
         {0, 0, 1},
         "工具 3 のパス 1 の要素 2で加工機の応答が読めませんでした。",
         machine_run::TRunFault::GarbledAnswer},
        {TRunStatus::MachineFault,
         {1, 0, 0},
         "工具 5 のパス 1 の要素 1で加工機が移動を拒否しました。",
         machine_run::TRunFault::RefusedMove},
        {TRunStatus::MachineFault,
         {1, 1, 0},
         "工具 5 のパス 2 の要素 1で加工機の応答が時間内にありませんでした。",
         machine_run::TRunFault::LateAnswer},
        {TRunStatus::OutsideLimits,
         {1, 0, 6},
         "工具 5 のパス 1 の要素 7がソフトリミットの外にあります。"},
        {TRunStatus::ToolMissing, {1, 0, 0}, "工具 5 が加工機の工具テーブルにありません。"},
        {TRunStatus::ToolChangeCancelled, {0, 1, 0}, "工具 3 への交換が取り消されました。"},
        {TRunStatus::NothingToMachine, {}, "レイヤーに加工するものがありません。"},
        {TRunStatus::NotConnected, {}, "加工機に接続できませんでした。"},
        {TRunStatus::Cancelled, {}, "最初の移動の前に加工が取り消されました。"},
    };
    for (const Case& c : cases) {
        machine_run::TRunResult result;
        result.status = c.status;
        result.resume = c.at;
        result.fault = c.fault;
        // The same text in each row: English must return it unchanged, Japanese must build its own
        // sentence from the status and position.
        result.message = "engine text";
        EXPECT_EQ(RunOutcomeText(result, job, true), c.japanese);
        EXPECT_EQ(RunOutcomeText(result, job, false), "engine text");
    }
    machine_run::TRunResult refused;
    refused.status = TRunStatus::SpindleOutOfRange;
    refused.resume = {1, 0, 0};
    // Requested speed first, then the lowest and highest the machine allows.
    refused.spindle = {70000, 5000, 60000};
    EXPECT_EQ(RunOutcomeText(refused, job, true),
              "工具 5 の主軸回転数 70000 rpm は加工機の範囲 5000 - 60000 rpm の外にあります。");
    machine_run::TRunResult low;
    low.status = TRunStatus::MapAboveRapids;
    // The sum the sentence explains: 4.5 above the board plus 1 clearance makes 5.5, more than the
    // 5 the head can rise.
    low.rapids = {4.5, 1, 5.5, 5};
    EXPECT_EQ(RunOutcomeText(low, job, true),
              "高さマップの最も高い点は加工機の基板面より 4.500 mm 上にあります。逃げ高さ "
              "1.000 mm を加えると早送りは 5.500 mm 上を通る必要があり、ヘッドの上がる高さ "
              "(5.000 mm) を超えます。");
    machine_run::TRunResult done;
    // With two records, index 2 has no tool to look up, so a finished run must be answered before
    // the position is used.
    done.resume = {2, 0, 0}; // past the records
    EXPECT_EQ(RunOutcomeText(done, job, true), "");
    EXPECT_EQ(RunOutcomeText(done, job, false), "");
}

} // namespace
