#pragma once

// The main window as the services of the file family (app/commands/files/).

#include <memory>

#include "app/commands/files/file_services.h"

class TForm1;

std::unique_ptr<FileServices> MakeMainWindowFileServices(TForm1& form);
