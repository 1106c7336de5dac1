// The road tests start programs as child processes through QProcess, which needs a Qt core
// application in this process (no window: everything shown is the programs').
#include <QCoreApplication>

#include "support/qt_application_environment.h"

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new testing_support::QtApplicationEnvironment<QCoreApplication>);

} // namespace
