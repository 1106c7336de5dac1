/*
 * TakeOsVersion fills the numbers WMActivate tests; until it has run the major version is 0, so
 * dialogs are brought up.
 */
#include "app/window_activation.h"

#include "app/host_api/host_api.h"
#include "platform/dialogs/dialogs.h"

int OsMajorVersion = 0;
int OsMinorVersion = 0;

void TakeOsVersion() {
    int build = 0, platform_id = 0;
    AnsiString service_pack;
    GetOSVersionInfo(OsMajorVersion, OsMinorVersion, build, platform_id, service_pack);
}

void WMActivate() {
    if (OsMajorVersion < 6)
        dialogs::BringUpActiveForm();
}
