#pragma once

// A database for runs of the contour computations: scripted user services (progress, cancel and
// messages recorded) and the live patterns of a layer.

#include "database_fixture.h"

#include "platform/user_services.h"

#include <memory>
#include <vector>

namespace db_test {

class contour_run_fixture : public database_fixture {
public:
    platform::ScriptedUserServices services;
    std::unique_ptr<platform::ScopedUserServices> scope;

    void SetUp() override {
        database_fixture::SetUp();
        scope = std::make_unique<platform::ScopedUserServices>(services);
    }

    std::vector<const pattern*> live(int board, int layer_handle) {
        std::vector<const pattern*> out;
        for (const pattern& p : layer(board, layer_handle).patterns())
            if (mware::is_live(p.prop()))
                out.push_back(&p);
        return out;
    }
};

} // namespace db_test
