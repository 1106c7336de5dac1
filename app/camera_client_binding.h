#pragma once

// Binds Lumora's camera client to the main window for the life of the program's window: the
// manual dialogs' camera seam reaches the client, which centres the main view and picks points
// through the view. Unbound again when the object goes, before the window does.

#include <memory>

class CadViewPanel;
class CommandRegistry;
class TCameraClient;

class TCameraClientBinding {
public:
    // The client works on the main window's view and on the view and contour commands the
    // registry keeps.
    TCameraClientBinding(CadViewPanel& view, CommandRegistry& registry);
    ~TCameraClientBinding();
    TCameraClientBinding(const TCameraClientBinding&) = delete;
    TCameraClientBinding& operator=(const TCameraClientBinding&) = delete;

    TCameraClient& Client() { return *client_; }

private:
    std::unique_ptr<TCameraClient> client_;
};
