// The frame of the host API: the main window the exports act on, the exported variables, and
// the application and window family.

#include "app/commands/narrow_result_display.h"
#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"
#include "app/os_description.h"
#include "app/version_strings.h"
#include "app/view_interaction.h"
#include "app/window_attention.h"

#include "Utils/stringutils.h"

#include <QIcon>
#include <QWidget>

#include <cstdio>

int notify_flush_num = 5;
int notify_flush_interval = 500;
bool notify_deicon = true;
bool view_mirror = false;
mware::TPublicMessages* cad_message = nullptr;
AnsiString IniSectionNameSystemDefine = "SystemDefine";
AnsiString IniSectionNameDirectory = "Directories";
AnsiString ShareDirectory;

namespace {

TForm1* host_window = nullptr;

AttentionSettings CurrentAttention() {
    return {notify_flush_num, notify_flush_interval, notify_deicon};
}

} // namespace

void SetHostMainWindow(TForm1* form) {
    host_window = form;
    cad_message = form != nullptr ? form->Messages.get() : nullptr;
}

TForm1* HostMainWindow() {
    return host_window;
}

int EnumWindowProc(void* window, long) {
    host::Run([window](TForm1& form) {
        if (window != nullptr)
            DrawAttentionTo(*static_cast<QWidget*>(window), form.Mode->ProductName,
                            CurrentAttention(), form.Handle());
    });
    return 1;
}

void listbox_callback(double& x1, double& y1, double& x2, double& y2, int object_a, int element_a,
                      int object_b, int element_b, double& px1, double& py1, double& px2,
                      double& py2) {
    host::Run([&](TForm1& form) {
        host::ShowNarrowSpot(form, x1, y1, x2, y2, object_a, element_a, object_b, element_b,
                             px1, py1, px2, py2);
    });
}

void viewcommand_callback(unsigned command) {
    host::Run([command](TForm1& form) {
        if (command <= 6)
            form.Registry->Family<NarrowResultDisplay>().NarrowViewCommand(
                static_cast<int>(command));
    });
}

void GetOSVersionInfo(int& major, int& minor, int& build, int& platform_id,
                      AnsiString& service_pack) {
    try {
        platform::OperatingSystemInfo info;
        if (!platform::read_operating_system_info(info))
            return;
        // The kernel release "6.1.0-18-amd64" gives major 6, minor 1, build 0.
        int parts[3] = {0, 0, 0};
        std::sscanf(info.kernel_release.c_str(), "%d.%d.%d", &parts[0], &parts[1], &parts[2]);
        major = parts[0];
        minor = parts[1];
        build = parts[2];
        platform_id = 2;
        service_pack.clear();
    } catch (...) {
    }
}

bool GetOSVersionInfoEx(AnsiString& name, AnsiString& edition, AnsiString& service_pack,
                        AnsiString& architecture) {
    try {
        return DescribeOperatingSystem(name, edition, service_pack, architecture);
    } catch (...) {
        return false;
    }
}

void GetDesignAreaInfo(int& x, int& y, int& width, int& height) {
    host::Run([&](TForm1& form) {
        const TPoint corner = form.PlotBox1->ClientToScreen(TPoint(0, 0));
        x = corner.X;
        y = corner.Y;
        width = form.PlotBox1->ClientWidth();
        height = form.PlotBox1->ClientHeight();
    });
}

int DialogTop() {
    return DialogTopPosition;
}

int DialogLeft() {
    return DialogLeftPosition;
}

int Notify_Application_Def() {
    return Notify_Application(5, 500, true);
}

int Notify_Application(int flash_count, int flash_interval, bool bring_to_front) {
    const AttentionSettings previous = CurrentAttention();
    notify_flush_num = flash_count;
    notify_flush_interval = flash_interval;
    notify_deicon = bring_to_front;
    const int result = host::Call(1, [](TForm1& form) {
        return DrawAttentionToProgram(form.Mode->ProductName, CurrentAttention(), form.Handle());
    });
    notify_flush_num = previous.flashes;
    notify_flush_interval = previous.interval_ms;
    notify_deicon = previous.bring_to_front;
    return result;
}

void StatusBar2Out(const AnsiString& text) {
    host::Run([&text](TForm1& form) { form.Interaction().ShowPromptWithCount(text); });
}

bool get_stop_request() {
    return host::Call(false, [](TForm1& form) { return form.Loop->StopRequest; });
}

void set_stop_request(bool value) {
    host::Run([value](TForm1& form) { form.Loop->StopRequest = value; });
}

void MainFormAccessDisable() {
    host::Run([](TForm1& form) { form.SetEnabled(false); });
}

void MainFormAccessEnable() {
    host::Run([](TForm1& form) { form.SetEnabled(true); });
}

AnsiString& GetApplicationVersionInfo(AnsiString& text) {
    try {
        text = GetFileVersionStrings()[kVersionProductName];
    } catch (...) {
        text = "-";
    }
    return text;
}

const QIcon* GetMainFormIcon() {
    static QIcon icon;
    host::Run([](TForm1& form) { icon = form.Handle()->windowIcon(); });
    return &icon;
}

void ChangeTitleBar(const AnsiString& text) {
    host::Run([&text](TForm1& form) {
        form.SetCaption(form.Mode->ProductName + "(" + form.Mode->ModeDisplayName + ") - " + text);
    });
}

void OutputLogMessage(int level, const char* text) {
    host::Run([level, text](TForm1& form) { form.WriteProcessLog(level, text ? text : ""); });
}

void init_lumora() {
    host::Run([](TForm1& form) { form.init_lumora(); });
}

int InquireDesing() {
    return host::Call(2, [](TForm1& form) { return form.InquireDesing(); });
}

void ChangeUIVisibility(int flags, bool visible) {
    host::Run([&](TForm1& form) { form.Mode->SetUIPartsVisible(flags, visible); });
}

void ChangeCMDEffectivity(int flags, bool enabled) {
    host::Run([&](TForm1& form) { form.Mode->SetUIPartsEnabled(flags, enabled); });
}

AnsiString& GetTruncatedString(const AnsiString& text, int n, AnsiString& out) {
    try {
        out = cutils::TruncateMiddle(text, n);
    } catch (...) {
        out = text;
    }
    return out;
}

// The multiple-selection window is a modal dialog of its command here, never left open, so no
// such window exists between commands.
bool GetMultiSelectionWindowStatus() {
    return false;
}

void SetMultiSelectionWindowStatus(bool) {}
