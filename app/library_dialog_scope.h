#pragma once

// A dialog of the dialog library for the run of one command: created with the main window as
// owner and deleted on every way out of the command, also when it throws.

class QWidget;

class TLibraryDialogScope {
public:
    TLibraryDialogScope(void (*create)(QWidget*), void (*remove)(), QWidget* owner)
        : remove_(remove) {
        create(owner);
    }
    ~TLibraryDialogScope() { remove_(); }
    TLibraryDialogScope(const TLibraryDialogScope&) = delete;
    TLibraryDialogScope& operator=(const TLibraryDialogScope&) = delete;

private:
    void (*remove_)();
};
