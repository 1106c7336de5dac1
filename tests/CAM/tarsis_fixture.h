#pragma once

// A machine line whose machine is the simulated one, with the machine layer in the
// calibration program's build; table files in the test's folder.

#include "CAM/calibration_table.h"
#include "platform/file_io.h"
#include "platform/vcl/file_dialogs.h"
#include "simulated_machine.h"

#include <fstream>
#include <string>

namespace tarsis_testing {

using machine_testing::Lines;

class TarsisMachine : public machine_testing::SimulatedMachine {
protected:
    void SetUp() override {
        SimulatedMachine::SetUp();
        machine::CurrentMachine().SetPolicy(machine::CalibrationPolicy());
        machine::CommState().ManualOperation = true;
    }
    void TearDown() override {
        SetFileChooser(nullptr);
        SimulatedMachine::TearDown();
    }

    // A machine of the type whose memory holds the lines.
    void PrepareWithMemory(int type, const Lines& memory, Lines options = {}) {
        const std::string path = folder.file("memory.txt");
        Write(path, memory);
        options.insert(options.begin(), {"--memory", path});
        Prepare(type, options);
    }

    static void Write(const std::string& path, const Lines& lines) {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line : lines)
            out << line << "\r\n";
    }
    static std::string Bytes(const std::string& path) {
        std::string bytes;
        platform::read_file(path, bytes);
        return bytes;
    }
    // The next file dialog answers with the path.
    void ChooseFile(const std::string& path) {
        SetFileChooser([path](const TFileRequest&, std::string& chosen) {
            chosen = path;
            return true;
        });
    }
    // The texts of the boxes shown so far.
    Lines Shown() const {
        Lines texts;
        for (const auto& message : scripted.messages())
            texts.push_back(message.text);
        return texts;
    }
};

} // namespace tarsis_testing
