#pragma once

// Binds Lumora's camera client to the main window for the life of the program's window: the
// manual dialogs' camera seam reaches the client, which centres the main view and picks points
// through the window. Unbound again when the object goes, before the window does.

#include <memory>

class TForm1;
class TCameraClient;

class TCameraClientBinding {
public:
    explicit TCameraClientBinding(TForm1& form);
    ~TCameraClientBinding();
    TCameraClientBinding(const TCameraClientBinding&) = delete;
    TCameraClientBinding& operator=(const TCameraClientBinding&) = delete;

    TCameraClient& Client() { return *client_; }

private:
    std::unique_ptr<TCameraClient> client_;
};
