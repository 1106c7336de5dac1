#pragma once

// The commands of auxdev, each run entirely inside one call of the entry function. The
// interactive ones repeat their pass until the user cancels a pick while the host's stop
// request is raised (Esc during a pick, or the main window closing); every change a pass makes
// lies in one undo step.

namespace auxdev {

void TangentFromPointCommand();     // commands 0 and 1
void OuterTangentsCommand();        // command 2
void ExplodeCommand();              // command 3
void ChainSelectionCommand();       // command 4
void MachiningOrderPreviewCommand(); // command 6
void UnfillCommand();               // command 7

} // namespace auxdev
