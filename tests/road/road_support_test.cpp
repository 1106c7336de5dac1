// The road support itself: the simulated machine started by a test on its terminal, talked to
// as a machine line's serial port, killed and started again; settings keys set in place; the
// camera that follows the machine's head.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "camera_follower.h"
#include "road_home.h"
#include "road_machine.h"

namespace {

// A line sent to the machine's terminal and its answer up to the next carriage return or line
// feed, or "" when none came within the wait.
std::string ask_machine(const std::string& pty, const std::string& command) {
    const int fd = ::open(pty.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return "";
    termios raw{};
    ::tcgetattr(fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd, TCSANOW, &raw);
    const std::string line = command + "\r";
    std::string answer;
    if (::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
        pollfd wait{fd, POLLIN, 0};
        char c = 0;
        while (::poll(&wait, 1, 30000) > 0 && ::read(fd, &c, 1) == 1 && c != '\r' && c != '\n')
            answer += c;
    }
    ::close(fd);
    return answer;
}

// Whether the machine's log holds `count` accounts within a few seconds: the machine writes a
// connection's account once it sees the hang-up.
bool accounts_come(const road::RoadMachine& machine, std::size_t count) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (machine.Accounts().size() < count && std::chrono::steady_clock::now() < until)
        ::usleep(20000);
    return machine.Accounts().size() == count;
}

// Whether `done` holds within a few seconds, looked at again and again until it does.
template <typename Done> bool wait_until(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until)
        ::usleep(20000);
    return done();
}

// The file's bytes, opened, read to its end and closed.
std::string whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(RoadSupport, TheSimulatedMachineAnswersOnItsTerminalAndComesBackAfterAKill) {
    if (!road::PrefixInstalled())
        GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    road::RoadHome home;
    road::RoadMachine machine(home);
    ASSERT_TRUE(machine.Started());
    const std::string first = machine.Pty();
    EXPECT_FALSE(ask_machine(first, "RP").empty()) << "no position from " << first;
    ASSERT_FALSE(machine.Received().empty());
    EXPECT_EQ(machine.Received().back(), "RP");
    // The connection ended when the terminal was closed: the machine accounts for it.
    EXPECT_TRUE(accounts_come(machine, 1));

    machine.Kill();
    EXPECT_FALSE(machine.Started());
    ASSERT_TRUE(machine.Restart());
    EXPECT_FALSE(ask_machine(machine.Pty(), "RP").empty()) << "no position after the restart";
    EXPECT_EQ(machine.Received().size(), 2u);
    EXPECT_TRUE(accounts_come(machine, 2));
    // Ended with no connection open, the machine has nothing more to account for.
    ASSERT_TRUE(machine.Restart());
    EXPECT_EQ(machine.Accounts().size(), 2u);
}

TEST(RoadSupport, PointingALineAtTheMachineKeepsTheFilesOtherKeys) {
    road::RoadHome home;
    const std::string line = home.SharedData() + "/qy";
    std::filesystem::create_directories(line);
    {
        std::ofstream file(line + "/PCNATIV.SYS");
        file << "[Link]\nBaudRate=19200\nPort=USB\n[Other]\nPort=kept\n";
    }
    road::SetIniValue(line + "/PCNATIV.SYS", "Link", "Port", "/dev/pts/7");
    road::SetIniValue(line + "/PCNATIV.SYS", "Link", "Framing", "8N1");
    road::SetIniValue(line + "/NEW.SYS", "Link", "Port", "/dev/pts/8");
    std::stringstream text;
    text << std::ifstream(line + "/PCNATIV.SYS").rdbuf();
    EXPECT_EQ(text.str(),
              "[Link]\nBaudRate=19200\nPort=/dev/pts/7\nFraming=8N1\n[Other]\nPort=kept\n");
    std::stringstream made;
    made << std::ifstream(line + "/NEW.SYS").rdbuf();
    EXPECT_EQ(made.str(), "[Link]\nPort=/dev/pts/8\n");
}

// The camera's frame follows each move the machine was sent: the frame file shows the board
// where the camera over the head looks (the head's point less the camera's offset, from the
// work origin); the frame counts as seen once it was read whole twice after it came.
TEST(RoadSupport, TheCameraFrameFollowsTheMachinesHead) {
    if (!road::PrefixInstalled())
        GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    road::RoadHome home;
    road::RoadMachine machine(home);
    ASSERT_TRUE(machine.Started());
    const road::CameraMount mount{{50, -100}, {30, 20}};
    const road::CameraView view(testing_support::TwoLayerBoard{}, road::CameraFrame{});
    const std::string frame = home.WorkFile("frame.pgm");
    std::filesystem::create_directories(home.Work());
    road::CameraFollower camera(road::HeadOf(machine), view, mount, frame);
    ASSERT_EQ(camera.Shown(), (road::HeadPoint{0, 0}));
    // The machine counts its Y steps towards the user.
    const struct {
        road::StepPoint head;
        testing_support::BoardPoint looking;
    } kMoves[] = {{{88000, 72000}, {8, 8}}, {{92001, 65002}, {12.001, 14.998}}};
    for (const auto& move : kMoves) {
        const road::HeadPoint head = road::HeadAtSteps(move.head);
        EXPECT_NEAR(mount.LookingAt(head).x, move.looking.x, 1e-9);
        EXPECT_NEAR(mount.LookingAt(head).y, move.looking.y, 1e-9);
        const std::string command =
            "MA " + std::to_string(move.head.x) + "," + std::to_string(move.head.y);
        ask_machine(machine.Pty(), command);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (camera.Shown() != head && std::chrono::steady_clock::now() < until)
            ::usleep(20000);
        ASSERT_EQ(camera.Shown(), head) << command;
        // Read whole, as the viewer reads it; the second read tells the follower the new
        // frame was seen.
        EXPECT_NE(camera.Seen(), head) << "no one has read the new frame";
        for (int read = 0; read < 2; ++read) {
            std::ifstream in(frame, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            const std::vector<unsigned char> grey = view.Draw(mount.LookingAt(head));
            ASSERT_GT(text.size(), grey.size());
            EXPECT_EQ(text.substr(text.size() - grey.size()), std::string(grey.begin(), grey.end()))
                << command;
        }
        const auto seen_until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (camera.Seen() != head && std::chrono::steady_clock::now() < seen_until)
            ::usleep(20000);
        EXPECT_EQ(camera.Seen(), head) << command;
    }
    EXPECT_FALSE(camera.Failed());
}

// The follower tells which frame was seen however its folder's events come together: the
// first frame's rename and the next one's before its thread first looked, or a viewer's two
// reads of the frame one right after the other.
TEST(RoadSupport, TheCameraFrameIsSeenWhenItsEventsComeTogether) {
    const struct {
        const char* what;
        road::HeadPoint start, moved;
    } kCases[] = {
        {"the head moved before the follower's first look", {0, 0}, {88, -72}},
        {"the head still", {92.001, -65.002}, {92.001, -65.002}},
    };
    for (const auto& head : kCases) {
        SCOPED_TRACE(head.what);
        road::RoadHome home;
        std::filesystem::create_directories(home.Work());
        const std::string frame = home.WorkFile("frame.pgm");
        const road::CameraMount mount{{50, -100}, {30, 20}};
        const road::CameraView view(testing_support::TwoLayerBoard{}, road::CameraFrame{});
        // The first look (the follower's first frame) finds the start, every later one the
        // head moved.
        auto looks = std::make_shared<std::atomic<int>>(0);
        road::CameraFollower camera(
            [looks, head] { return (*looks)++ == 0 ? head.start : head.moved; }, view, mount,
            frame);
        ASSERT_TRUE(wait_until([&] { return camera.Shown() == head.moved; }));
        // Read whole twice at once, as a viewer that reads the frame again at once.
        const std::string first = whole_file(frame);
        const std::string second = whole_file(frame);
        const std::vector<unsigned char> grey = view.Draw(mount.LookingAt(head.moved));
        for (const std::string& text : {first, second}) {
            ASSERT_GT(text.size(), grey.size());
            EXPECT_EQ(text.substr(text.size() - grey.size()),
                      std::string(grey.begin(), grey.end()));
        }
        EXPECT_TRUE(wait_until([&] { return camera.Seen() == head.moved; }))
            << "seen: " << testing::PrintToString(camera.Seen());
        EXPECT_FALSE(camera.Failed());
    }
}

} // namespace
