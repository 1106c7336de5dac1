#pragma once

// The CAD view and its window as the host of the view's interaction.

#include <memory>

class CadViewPanel;
class ViewInteractionHost;

std::unique_ptr<ViewInteractionHost> MakeMainWindowInteractionHost(CadViewPanel& view);
