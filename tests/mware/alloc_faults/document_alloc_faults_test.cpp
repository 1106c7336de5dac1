// The document file under a full heap: the N-th allocation of a load or a save fails, for every
// N until the operation gets through. A failed load leaves the database's model as it was; a
// failed save leaves the file on disk as it was; nothing leaks (the sanitizer run sees leaks).

#include "../model_samples.h"

#include "mware/document_file.h"
#include "mware/model_codec.h"

#include "platform/file_io.h"
#include "platform/sysutils.h"

#include "support/alloc_faults.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using namespace mware_test;

std::string model_bytes(const mware::db_cad2& model) {
    std::string out;
    mware::body_writer w(out);
    mware::write_record(w, model);
    return out;
}

std::string file_bytes(const std::string& path) {
    std::string bytes;
    platform::read_file(path, bytes);
    return bytes;
}

// Runs `operation` with the n-th allocation failing; true when it failed that way, and then
// the operation must have answered with a failure or a raised error, never success.
template <class Operation> bool run_failing_at(long n, Operation operation, bool& succeeded) {
    succeeded = false;
    alloc_faults::fail_after(n);
    try {
        succeeded = operation();
    } catch (const std::bad_alloc&) {
    } catch (const Exception&) {
    }
    return alloc_faults::disarm();
}

TEST(DocumentAllocationFaults, AFailedLoadLeavesTheModel) {
    testing_support::TempDir dir;
    const std::string path = dir.file("board.vlt");
    {
        sample_database source;
        source.main_model = rich_model();
        source.current_model = 1;
        source.process_model = source.main_model;
        ASSERT_EQ(mware::SaveDocumentFile(path, mware::TCadFileHeader(), source), mware::save_ok);
    }
    const std::string kept = model_bytes(worked_example_model());
    for (long n = 0;; ++n) {
        sample_database db;
        db.main_model = worked_example_model();
        bool loaded = false;
        const bool failed = run_failing_at(
            n,
            [&] {
                mware::TCadFileHeader header;
                return mware::LoadDocumentFile(path, header, db) == mware::load_ok;
            },
            loaded);
        if (!failed) {
            EXPECT_TRUE(loaded) << "allocation " << n;
            EXPECT_EQ(model_bytes(db.main_model), model_bytes(rich_model()));
            break;
        }
        ASSERT_FALSE(loaded) << "allocation " << n;
        ASSERT_EQ(model_bytes(db.main_model), kept) << "allocation " << n;
    }
}

// The same for a model whose layers are decoded on helper threads: a failed allocation on any
// thread refuses the read and leaves the target as it was; only a helper that could not be
// started is no failure (its runs are decoded on the other threads), and then the model read
// is whole.
TEST(DocumentAllocationFaults, AFailedReadOnHelpersLeavesTheModel) {
    const std::string bytes = model_bytes(many_layer_model(2, 3, 7));
    const std::string kept = model_bytes(worked_example_model());
    int refused = 0;
    for (long n = 0;; ++n) {
        mware::db_cad2 target = worked_example_model();
        bool read = false;
        const bool failed = run_failing_at(
            n,
            [&] {
                mware::body_reader r(bytes);
                return mware::read_record(r, target, mware::model_reading{4, 1});
            },
            read);
        if (!failed) {
            EXPECT_TRUE(read) << "allocation " << n;
            EXPECT_EQ(model_bytes(target), bytes);
            break;
        }
        if (read) {
            ASSERT_EQ(model_bytes(target), bytes) << "allocation " << n;
        } else {
            ASSERT_EQ(model_bytes(target), kept) << "allocation " << n;
            ++refused;
        }
    }
    EXPECT_GT(refused, 20);
}

TEST(DocumentAllocationFaults, AFailedSaveLeavesTheFile) {
    testing_support::TempDir dir;
    const std::string path = dir.file("board.vlt");
    sample_database db;
    db.main_model = worked_example_model();
    db.current_model = 1;
    db.process_model = db.main_model;
    ASSERT_EQ(mware::SaveDocumentFile(path, mware::TCadFileHeader(), db), mware::save_ok);
    const std::string old_file = file_bytes(path);
    for (long n = 0;; ++n) {
        db.main_model = rich_model();
        db.process_model = db.main_model;
        bool saved = false;
        const bool failed = run_failing_at(
            n,
            [&] {
                db.current_model = 1;
                return mware::SaveDocumentFile(path, mware::TCadFileHeader(), db) == mware::save_ok;
            },
            saved);
        if (!failed) {
            EXPECT_TRUE(saved) << "allocation " << n;
            EXPECT_NE(file_bytes(path), old_file);
            break;
        }
        ASSERT_FALSE(saved) << "allocation " << n;
        ASSERT_EQ(file_bytes(path), old_file) << "allocation " << n;
    }
}

} // namespace
