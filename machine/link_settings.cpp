#include "machine/link_settings.h"

#include "machine/command_line.h"
#include "machine/serial_transport.h"
#include "mware/settings_fields.h"
#include "platform/ini_file.h"
#include "platform/system_info.h"
#include "platform/sysutils.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace machine {

namespace {

EConvertError port_refused(const TMemIniFile& ini) {
    const bool japanese = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
    return mware::FieldReader(ini.FileName(), kLinkSection, "Port")
        .located(japanese ? "ポート名に制御文字 (NUL バイト、改行など) が含まれています。"
                            "この設定は使わず、接続は既定の設定のままです。"
                          : "the port name holds a control character (a NUL byte, a line "
                            "end ...); the setting is refused and the link keeps its defaults.");
}

} // namespace

bool ParseUsbDevice(const std::string& text, std::uint16_t& vendor, std::uint16_t& product) {
    unsigned v = 0, p = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%4x:%4x%c", &v, &p, &extra) != 2)
        return false;
    vendor = static_cast<std::uint16_t>(v);
    product = static_cast<std::uint16_t>(p);
    return true;
}

void ReadLinkSettings(const TMemIniFile& ini, TLinkSettings& s) {
    const char* section = kLinkSection;
    const std::string port = ini.ReadString(section, "Port", "");
    if (ControlCharacterAt(port) != std::string_view::npos)
        throw port_refused(ini);
    if (!port.empty())
        s.Port = port;
    const int baud = ini.ReadInteger(section, "BaudRate", s.BaudRate);
    if (baud > 0)
        s.BaudRate = baud;
    const std::string framing = ini.ReadString(section, "Framing", s.Framing);
    if (ValidFraming(framing))
        s.Framing = framing;
    ParseUsbDevice(ini.ReadString(section, "UsbDevice", ""), s.UsbVendor, s.UsbProduct);
    const int reply = ini.ReadInteger(section, "ReplyTimeout", s.Timeouts.ReplyMs);
    if (reply > 0)
        s.Timeouts.ReplyMs = reply;
    const int wait = ini.ReadInteger(section, "WaitTimeout", s.Timeouts.WaitPendingMs);
    if (wait > 0)
        s.Timeouts.WaitPendingMs = wait;
    s.Simulator = ini.ReadString(section, "Simulator", s.Simulator);
    const std::string options = ini.ReadString(section, "SimulatorOptions", "");
    if (!options.empty()) {
        s.SimulatorOptions.clear();
        std::istringstream words(options);
        for (std::string word; words >> word;)
            s.SimulatorOptions.push_back(word);
    }
}

TLinkSettings& LinkSettings() {
    static TLinkSettings settings;
    return settings;
}

} // namespace machine
