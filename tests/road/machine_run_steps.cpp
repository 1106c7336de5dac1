#include "machine_run_steps.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace road {

std::string SeenText(const RunSeen& seen) {
    std::string text = "the run's forms:";
    for (const std::string& form : seen.forms)
        text += " " + form;
    for (const QString& message : seen.messages)
        text += "\nmessage: " + message.toStdString();
    return text + "\nend: " + seen.end_outcome.toStdString() + "\n";
}

std::string MachineText(const RoadMachine& machine) {
    std::string text = "the machine received:";
    for (const std::string& command : machine.Received())
        text += " " + command + ";";
    return text;
}

namespace {

// The forms of a run; a message comes over the form it interrupts, so it is looked for first.
const char* const kRunForms[] = {":QMessageBox", "IDD_TOOL_CHG", "ProcEnd", "JqMLManualDlg"};

// Answers the form shown; false when its button could not be clicked.
bool AnswerForm(RoadProgram& lumora, const QString& shown, RunSeen& seen, bool go_on, bool& ended) {
    if (shown == ":QMessageBox") {
        seen.messages.push_back(lumora.Texts(shown).join(" | "));
        // A question has Yes and No; Qt's Japanese buttons carry their access key, "はい(Y)".
        const bool english = lumora.Find(shown, Path(":QPushButton=Yes")).has_value();
        const bool question = english || lumora.Find(shown, Path("~はい")).has_value();
        const char* answer = go_on ? (english ? "=Yes" : "~はい") : (english ? "=No" : "~いいえ");
        return lumora.Click(shown, Path(question ? answer : ":QPushButton"));
    }
    if (shown == "ProcEnd") {
        seen.end_outcome = lumora.TextOf(shown, Path("Label1"));
        seen.end_times = lumora.TextOf(shown, Path("Label2"));
        ended = true;
        return lumora.Click(shown, Path("Button1"));
    }
    if (shown == "IDD_TOOL_CHG")
        return lumora.Click(shown, Path("Button1"));
    return lumora.Click(shown, Path(seen.manual_button));
}

} // namespace

bool AnswerTheRun(RoadProgram& lumora, RunSeen& seen, bool go_on,
                  const std::function<void()>& during) {
    bool ended = false;
    for (;;) {
        QString shown;
        const bool any = lumora.WaitFor(
            [&] {
                if (during)
                    during();
                for (const char* form : kRunForms)
                    if (lumora.WindowShown(form)) {
                        shown = form;
                        return true;
                    }
                // Over once the end form was answered and nothing more came.
                return ended && lumora.Idle() && !lumora.WindowShown("@modal");
            },
            "a form of the run, or the run over");
        if (!any)
            return false;
        if (shown.isEmpty())
            return true;
        seen.forms.push_back(shown.toStdString());
        if (seen.shown)
            seen.shown(shown);
        // A message answered is told from another that follows it by its texts.
        const QStringList answered = shown == ":QMessageBox" ? lumora.Texts(shown) : QStringList();
        if (!AnswerForm(lumora, shown, seen, go_on, ended))
            return false;
        // The form goes, or a message comes over it first (the machine's link lost). The
        // program is not waited for to fall idle: a form within the run (a tool change) lets
        // the run go on, and the program is busy until the run ends; what the user does
        // meanwhile (Esc) must reach it then.
        if (!lumora.WaitFor(
                [&] {
                    if (shown == ":QMessageBox")
                        return !lumora.WindowShown(shown) || lumora.Texts(shown) != answered;
                    return !lumora.WindowShown(shown) || lumora.WindowShown(":QMessageBox");
                },
                "the form " + shown.toStdString() + " answered"))
            return false;
    }
}

bool MachineTheLayer(LumoraRoad& road, RunSeen& seen, bool go_on,
                     const std::function<void()>& during) {
    const LumoraCaptions& captions = road.Captions();
    return road.Program().Menu(kLumoraWindow, {captions.machining, captions.start_machining}) &&
           AnswerTheRun(road.Program(), seen, go_on, during);
}

bool StopTheRunWithEsc(RoadProgram& lumora) {
    if (!lumora.WindowShown(kRunStatusWindow))
        return false;
    const QJsonObject answer = lumora.Ask({{"cmd", "keys"},
                                           {"window", kRunStatusWindow},
                                           {"path", QJsonArray{}},
                                           {"keys", "Escape"}});
    return answer.value("ok").toBool();
}

std::vector<Segment> CutSequenceOf(const std::vector<std::string>& commands, std::size_t first,
                                   std::size_t last) {
    std::vector<Segment> segments;
    const MachineTrack track(commands);
    for (const CutMove& cut : track.Cuts())
        if (cut.command >= first && cut.command < last)
            segments.push_back({cut.from.x, cut.from.y, cut.to.x, cut.to.y});
    return segments;
}

std::multiset<Segment> CutsOf(const std::vector<std::string>& commands, std::size_t first,
                              std::size_t last) {
    const std::vector<Segment> sequence = CutSequenceOf(commands, first, last);
    return {sequence.begin(), sequence.end()};
}

} // namespace road
