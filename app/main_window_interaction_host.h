#pragma once

// The main window as the host of the view's interaction.

#include <memory>

class TForm1;
class ViewInteractionHost;

std::unique_ptr<ViewInteractionHost> MakeMainWindowInteractionHost(TForm1& form);
