#pragma once

// The main window as the view of the editing commands (app/commands/editing/editing_view.h).

#include <memory>

class EditingView;
class TForm1;

std::unique_ptr<EditingView> MakeMainWindowEditingView(TForm1& form);
