// The frame of the host API: the main window the exports act on, the exported variables, and
// the application and window family.

#include "app/commands/narrow_result_display.h"
#include "app/dialog_position.h"
#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"
#include "app/os_description.h"
#include "app/version_strings.h"
#include "app/view_interaction.h"
#include "app/window_attention.h"

#include "Utils/public_messages.h"
#include "Utils/stringutils.h"
#include "app/cad_view_panel.h"
#include "app/command_loop.h"
#include "app/commands/command_registry.h"
#include "app/mode_setup.h"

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

std::unique_ptr<HostWindow> host_window;

AttentionSettings CurrentAttention() {
    return {notify_flush_num, notify_flush_interval, notify_deicon};
}

} // namespace

void SetHostMainWindow(std::unique_ptr<HostWindow> window) {
    host_window = std::move(window);
    cad_message = host_window != nullptr ? host_window->Messages() : nullptr;
}

HostWindow* HostMainWindow() {
    return host_window.get();
}

int EnumWindowProc(void* window, long) {
    host::Run([window](HostWindow& main) {
        if (window != nullptr)
            DrawAttentionTo(*static_cast<QWidget*>(window), main.Mode().ProductName,
                            CurrentAttention(), main.MainWidget());
    });
    return 1;
}

void listbox_callback(double& x1, double& y1, double& x2, double& y2, int object_a, int element_a,
                      int object_b, int element_b, double& px1, double& py1, double& px2,
                      double& py2) {
    host::Run([&](HostWindow& window) {
        host::ShowNarrowSpot(window, x1, y1, x2, y2, object_a, element_a, object_b, element_b, px1,
                             py1, px2, py2);
    });
}

void viewcommand_callback(unsigned command) {
    host::Run([command](HostWindow& window) {
        if (command <= 6)
            window.Commands().Family<NarrowResultDisplay>().NarrowViewCommand(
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
    host::Run([&](HostWindow& window) {
        const TPoint corner = window.View().PlotBox1->ClientToScreen(TPoint(0, 0));
        x = corner.X;
        y = corner.Y;
        width = window.View().PlotBox1->ClientWidth();
        height = window.View().PlotBox1->ClientHeight();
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
    const int result = host::Call(1, [](HostWindow& window) {
        return DrawAttentionToProgram(window.Mode().ProductName, CurrentAttention(),
                                      window.MainWidget());
    });
    notify_flush_num = previous.flashes;
    notify_flush_interval = previous.interval_ms;
    notify_deicon = previous.bring_to_front;
    return result;
}

void StatusBar2Out(const AnsiString& text) {
    host::Run([&text](HostWindow& window) { window.Interaction().ShowPromptWithCount(text); });
}

bool get_stop_request() {
    return host::Call(false, [](HostWindow& window) { return window.Loop().StopRequest; });
}

void set_stop_request(bool value) {
    host::Run([value](HostWindow& window) { window.Loop().StopRequest = value; });
}

void MainFormAccessDisable() {
    host::Run([](HostWindow& window) { window.SetEnabled(false); });
}

void MainFormAccessEnable() {
    host::Run([](HostWindow& window) { window.SetEnabled(true); });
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
    host::Run([](HostWindow& window) { icon = window.MainWidget()->windowIcon(); });
    return &icon;
}

void ChangeTitleBar(const AnsiString& text) {
    host::Run([&text](HostWindow& window) {
        window.SetCaption(window.Mode().ProductName + "(" + window.Mode().ModeDisplayName + ") - " +
                          text);
    });
}

void OutputLogMessage(int level, const char* text) {
    host::Run([level, text](HostWindow& window) {
        window.Loop().WriteProcessLog(level, text ? text : "");
    });
}

void init_lumora() {
    host::Run([](HostWindow& window) { window.ResetDocument(); });
}

int InquireDesing() {
    return host::Call(2, [](HostWindow& window) { return window.InquireDesing(); });
}

void ChangeUIVisibility(int flags, bool visible) {
    host::Run([&](HostWindow& window) { window.Mode().SetUIPartsVisible(flags, visible); });
}

void ChangeCMDEffectivity(int flags, bool enabled) {
    host::Run([&](HostWindow& window) { window.Mode().SetUIPartsEnabled(flags, enabled); });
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
