#pragma once

// The CAD view and its window as the view of the editing commands (app/commands/editing/editing_view.h).

#include <memory>

class EditingView;
class CadViewPanel;

std::unique_ptr<EditingView> MakeMainWindowEditingView(CadViewPanel& view);
