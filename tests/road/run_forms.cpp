#include "run_forms.h"

namespace road {

bool AnswerTheRun(RoadProgram& lumora, RunSeen& seen, bool go_on,
                  const std::function<void()>& during) {
    bool ended = false;
    for (;;) {
        QString shown;
        const bool any = lumora.WaitFor(
            [&] {
                if (during)
                    during();
                // A message comes over the form it interrupts.
                for (const char* form :
                     {":QMessageBox", "IDD_TOOL_CHG", "ProcEnd", "JqMLManualDlg"})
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
        // The message answered, told from one that follows it.
        QStringList answered;
        if (shown == ":QMessageBox") {
            answered = lumora.Texts(shown);
            seen.messages.push_back(answered.join(" | "));
            // A question has Yes and No; Qt's Japanese buttons carry their access key,
            // "はい(Y)".
            const bool english = lumora.Find(shown, Path("~Yes")).has_value();
            const bool question = english || lumora.Find(shown, Path("~はい")).has_value();
            const char* answer =
                go_on ? (english ? "~Yes" : "~はい") : (english ? "~No" : "~いいえ");
            if (!lumora.Click(shown, Path(question ? answer : ":QPushButton")))
                return false;
        } else if (shown == "ProcEnd") {
            seen.end_outcome = lumora.TextOf(shown, Path("Label1"));
            seen.end_times = lumora.TextOf(shown, Path("Label2"));
            ended = true;
            if (!lumora.Click(shown, Path("Button1")))
                return false;
        } else if (shown == "IDD_TOOL_CHG") {
            if (!lumora.Click(shown, Path("Button1")))
                return false;
        } else if (!lumora.Click(shown, Path(seen.manual_button))) {
            return false;
        }
        // The form goes, or a message comes over it first (the machine's link lost), or
        // another message follows the one answered.
        if (!lumora.WaitFor(
                [&] {
                    if (shown == ":QMessageBox")
                        return !lumora.WindowShown(shown) || lumora.Texts(shown) != answered;
                    return !lumora.WindowShown(shown) || lumora.WindowShown(":QMessageBox");
                },
                "the form " + shown.toStdString() + " answered") ||
            !lumora.Idle())
            return false;
    }
}

bool MachineTheLayer(LumoraRoad& road, RunSeen& seen, bool go_on,
                     const std::function<void()>& during) {
    const LumoraCaptions& captions = road.Captions();
    return road.Program().Menu(kLumoraWindow, {captions.machining, captions.start_machining}) &&
           AnswerTheRun(road.Program(), seen, go_on, during);
}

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

} // namespace road
