#include "levelling_steps.h"

#include <gtest/gtest.h>

#include "road_program.h"

namespace road {

ProbeCaptions ProbeCaptionsOf(const Language& language) {
    if (language.japanese)
        return {"高さマップ測定...", "基板の高さマップを測りました"};
    return {"Probe height map...", "The board's height map was probed"};
}

QString MessageShown(RoadProgram& lumora) {
    return lumora.WindowShown(":QMessageBox") ? lumora.Texts(":QMessageBox").join(" | ")
                                              : QString();
}

void ProbeTheBoard(LumoraRoad& road, const Language& language,
                   const std::function<std::string()>& machine_text) {
    RoadProgram& lumora = road.Program();
    const ProbeCaptions probe = ProbeCaptionsOf(language);
    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {road.Captions().machining, probe.probe_height_map}));
    ASSERT_TRUE(lumora.WaitForWindow("ProbeHeightMap")) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    EXPECT_EQ(lumora.TextOf("ProbeHeightMap", Path("SpacingEdit")).split(' ').front().toDouble(),
              10.0);
    ASSERT_TRUE(lumora.Click("ProbeHeightMap", Path("Button1")));
    ASSERT_TRUE(lumora.WaitFor([&] { return lumora.WindowShown(":QMessageBox") && lumora.Idle(); },
                               "the probing's end"))
        << lumora.Dump() << machine_text();
    const QString said = MessageShown(lumora);
    EXPECT_TRUE(said.contains(probe.probed)) << said.toStdString() << machine_text();
    ASSERT_TRUE(lumora.Click(":QMessageBox", Path(":QPushButton")));
    ASSERT_TRUE(lumora.WaitWindowGone(":QMessageBox", RoadProgram::kWaitMs / 10)) << lumora.Dump();
}

} // namespace road
