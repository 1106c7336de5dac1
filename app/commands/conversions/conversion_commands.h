#pragma once

// The CAM conversion commands of the main window and the conversion defaults and optimisation
// of its settings menu, as one family on the command context. Each conversion runs once at a
// time (its action stays checked while it runs) and cleans up on every end; the run itself is
// an object of its own command class, made for that run.

#include "app/commands/conversions/conversion_context.h"

class ConversionCommands : public Command {
public:
    explicit ConversionCommands(const ConversionContext& services) : services_(services) {}

    // The engine conversions: isolation contours, the board outline, the hatching.
    void TransTransContoraExecute();
    void TransTransOutlineExecute();
    void TransHatchExecute();
    // Contour conversions named in the menus but not made: each says so and changes nothing.
    void TransTrans1Execute();
    void TransTrans2Execute();
    void TransTrans3Execute();
    void TransHatchAreaExecute();
    void DXFLoopCheckExecute();
    void TransTransAutoDrillExecute();
    // Nothing without fonts, nor while it runs already.
    void ProcePathExecute();
    void DefineGerberDefaultExecute();
    void DefineDrillDefaultExecute();
    void DefineOptimizeExecute();

private:
    // Runs a command of the class once under the action's running flag; with `settle` the
    // pending messages run before it starts.
    template <class Run> void RunOnce(const char* action, bool settle);

    ConversionContext services_;
};
