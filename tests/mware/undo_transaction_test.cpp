// The undo transaction: one step per transaction under its label, kept by a commit or a plain
// way out and reverted by an exception, an empty step not kept, a transaction inside a step
// joining it, and a step taken back afterwards kept as it is.

#include "mware/undo_transaction.h"

#include "database_fixture.h"

#include <stdexcept>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1;

class undo_transaction_test : public database_fixture {
public:
    int steps() const { return db.UndoBuffer().step_count(); }
    int position() const { return db.UndoBuffer().position; }
    // The user's step before the one a test looks at.
    void users_step() {
        mware::UndoTransaction users(db, "Add circle");
        add(artwork, top, circle(1, 1, 0.5));
    }
};

TEST_F(undo_transaction_test, CommitKeepsTheStepOfAChange) {
    {
        mware::UndoTransaction step(db);
        EXPECT_TRUE(db.undo_recording);
        add(artwork, top, circle(1, 1, 0.5));
        step.Commit();
        EXPECT_FALSE(db.undo_recording);
        step.Commit(); // a second commit does nothing
    }
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(position(), 1);
    const std::string after = saved();
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_NE(saved(), after);
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(saved(), after);
}

TEST_F(undo_transaction_test, AStepThatRecordedNothingIsNotKept) {
    {
        mware::UndoTransaction step(db);
        add(artwork, top, circle(1, 1, 0.5));
    }
    { mware::UndoTransaction nothing(db); }
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(position(), 1);
}

TEST_F(undo_transaction_test, AnEmptyStepAfterAnUndoDropsTheRedoButLeavesNoStep) {
    {
        mware::UndoTransaction step(db);
        add(artwork, top, circle(1, 1, 0.5));
    }
    ASSERT_TRUE(db.DoUndo(props));
    { mware::UndoTransaction nothing(db); }
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(position(), 0);
}

TEST_F(undo_transaction_test, AnExceptionRevertsTheStepAndLeavesTheUsersStepBefore) {
    users_step();
    const std::string before = saved();
    try {
        mware::UndoTransaction step(db, "Fill");
        add(artwork, top, circle(2, 2, 0.5));
        add(artwork, top, circle(3, 3, 0.5));
        throw std::runtime_error("the command failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(db.undo_recording);
    // The half-made change is gone and cannot be redone; the user's step is the next undo.
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(position(), 1);
    EXPECT_EQ(db.UndoLabel(), "Add circle");
    EXPECT_FALSE(db.DoRedo(props));
    ASSERT_TRUE(db.DoUndo(props));
    int count = -1;
    ASSERT_TRUE(db.GetLayerObjectNum(artwork, top, count));
    EXPECT_EQ(count, 0);
}

TEST_F(undo_transaction_test, RevertTakesBackOnlyItsOwnStep) {
    users_step();
    const std::string before = saved();
    struct Case {
        const char* what;
        bool changes;
    };
    for (const Case c : {Case{"a step that changed the document", true},
                         Case{"a step that changed nothing", false}}) {
        mware::UndoTransaction step(db, "Try");
        if (c.changes)
            add(artwork, top, circle(4, 4, 0.5));
        step.Revert();
        step.Commit(); // after a revert nothing is left to keep
        EXPECT_EQ(saved(), before) << c.what;
        EXPECT_EQ(steps(), 1) << c.what;
        EXPECT_EQ(db.UndoLabel(), "Add circle") << c.what;
    }
}

TEST_F(undo_transaction_test, TheStepKeepsItsLabelThroughUndoAndRedo) {
    {
        mware::UndoTransaction first(db, "Add circle");
        EXPECT_EQ(first.Label(), "Add circle");
        add(artwork, top, circle(1, 1, 0.5));
    }
    {
        mware::UndoTransaction second(db, "Move");
        add(artwork, top, circle(2, 2, 0.5));
    }
    EXPECT_EQ(db.UndoLabel(), "Move");
    EXPECT_EQ(db.RedoLabel(), "");
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(db.UndoLabel(), "Add circle");
    EXPECT_EQ(db.RedoLabel(), "Move");
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(db.UndoLabel(), "");
    EXPECT_EQ(db.RedoLabel(), "Add circle");
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(db.UndoLabel(), "Add circle");
}

TEST_F(undo_transaction_test, AnExceptionThroughNestedTransactionsRevertsTheWholeStepOnce) {
    users_step();
    const std::string before = saved();
    try {
        mware::UndoTransaction outer(db, "Convert");
        add(artwork, top, circle(2, 2, 0.5));
        mware::UndoTransaction inner(db, "Helper");
        // The joined transaction names the step as the outer one does.
        EXPECT_EQ(inner.Label(), "Convert");
        add(artwork, top, circle(3, 3, 0.5));
        throw std::runtime_error("the helper failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(db.UndoLabel(), "Add circle");
}

TEST_F(undo_transaction_test, AJoinedTransactionsRevertLeavesTheStepToTheOuterOne) {
    mware::UndoTransaction outer(db, "Convert");
    add(artwork, top, circle(1, 1, 0.5));
    {
        mware::UndoTransaction inner(db);
        inner.Revert();
        EXPECT_TRUE(db.undo_recording) << "the outer step still records";
    }
    outer.Commit();
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(db.UndoLabel(), "Convert");
}

TEST_F(undo_transaction_test, ATransactionInsideAStepJoinsIt) {
    mware::UndoTransaction outer(db);
    add(artwork, top, circle(1, 1, 0.5));
    {
        mware::UndoTransaction inner(db);
        add(artwork, top, circle(2, 2, 0.5));
        inner.Commit();
        // The outer step still records what follows.
        EXPECT_TRUE(db.undo_recording);
    }
    add(artwork, top, circle(3, 3, 0.5));
    outer.Commit();
    EXPECT_EQ(steps(), 1);
    const std::string after = saved();
    ASSERT_TRUE(db.DoUndo(props));
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(saved(), after);
    // One undo takes all three additions back.
    ASSERT_TRUE(db.DoUndo(props));
    int count = -1;
    db.CollectProps(props);
    ASSERT_TRUE(db.GetLayerObjectNum(artwork, top, count));
    EXPECT_EQ(count, 0);
}

TEST_F(undo_transaction_test, AStepTakenBackIsKeptEvenEmptySoTheUndoLeavesTheUsersStep) {
    {
        mware::UndoTransaction step(db);
        add(artwork, top, circle(1, 1, 0.5));
    }
    const std::string users = saved();
    {
        // A repair that found nothing to repair.
        mware::UndoTransaction repair(db, mware::UndoTransaction::Purpose::taken_back);
    }
    EXPECT_EQ(steps(), 2);
    ASSERT_TRUE(db.DoUndo(props));
    db.DropRedoSteps();
    EXPECT_EQ(position(), 1);
    EXPECT_EQ(saved(), users);
}

} // namespace
