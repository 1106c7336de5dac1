#pragma once

// Move, copy, rotate, mirror and scale of the selected figures: the reference points are picked
// in the view with a rubber band from the last one, angles, repeat counts and ratios are typed
// in the numeric bar, and each change is one undo step of the database's transformation.

#include "app/commands/editing/editing_steps.h"

class TransformCommands : public EditingFamily {
public:
    explicit TransformCommands(EditingSteps& steps) : EditingFamily(steps) {}

    // The selection moved by two picked points, once.
    void EditMoveExecute();
    // The group commands: objects picked in each cycle, until the user stops.
    void EditGMoveExecute();
    void EditGCopyExecute();
    void EditGRotateMoveExecute();
    void EditGRotateCopyExecute();
    void EditGMirrorMoveExecute();
    void EditGMirrorCopyExecute();
    void EditSmallBigExecute();

private:
    bool GroupMoveCycle(bool copy);
    bool GroupRotateCycle(bool copy);
    bool GroupMirrorCycle(bool move);
    bool ScaleCycle();
    // The three points of a rotation: 0 picked, 1 ask again from the objects, 2 end the
    // command.
    int PickRotationPoints(point2& centre, point2& first, point2& second);
    // The mirror's axis: the end points of a picked figure, or two picked points.
    bool PickMirrorAxis(point2& a, point2& b);
    // The first and last vertex of the first selected figure.
    bool SelectedEndPoints(point2& a, point2& b);
};
