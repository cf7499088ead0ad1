// The single-instance pipe of Windows, run under Wine: one listener per name,
// the hand-over acknowledged only after it was handled, and wrong, longer or
// missing requests dropped without effect, the pipe serving the next start.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/instance/instance_pipe.h"

namespace kelvo {
namespace {

// Plays both ends of the hand-over in one process: an InstancePipeServer on one side,
// HandOverThroughPipe or a bare client on the other. Listen runs on the test's own thread, so the
// pipe exists before a client looks for it; ServeOne then waits on a second thread while the
// client talks. What the server's thread did is read after join, save for one count that has to be
// taken earlier.
constexpr std::string_view kRequest = "Kelvo-English start\n";
constexpr std::string_view kAcknowledge = "done\n";

std::wstring TestPipe() {
    // Naming the pipe after the running test keeps the tests off each other's pipes. Outside a
    // running test info would be null.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string("KelvoTest-") + info->name();
    return InstancePipeName(std::wstring(name.begin(), name.end()));
}

TEST(InstancePipe, TheNameCarriesTheBaseAndTheUsersSid) {
    const std::wstring name = InstancePipeName(L"Kelvo-English");
    EXPECT_EQ(name.rfind(L"\\\\.\\pipe\\Kelvo-English-S-1-", 0), 0u);
    EXPECT_NE(InstancePipeName(L"Other"), name);
}

TEST(InstancePipe, ASecondListenerFindsTheNameTakenUntilTheFirstGoes) {
    const std::wstring name = TestPipe();
    std::string error;
    // Held by pointer so that it can be destroyed while the test goes on.
    auto first = std::make_unique<InstancePipeServer>();
    ASSERT_EQ(first->Listen(name, &error), PipeListen::Listening) << error;
    InstancePipeServer second;
    EXPECT_EQ(second.Listen(name, &error), PipeListen::Taken);
    first.reset();
    InstancePipeServer third;
    EXPECT_EQ(third.Listen(name, &error), PipeListen::Listening) << error;
}

TEST(InstancePipe, NoReaderMeansNoHandOver) {
    EXPECT_FALSE(HandOverThroughPipe(TestPipe(), kRequest, kAcknowledge, 500, 500));
}

TEST(InstancePipe, AStartIsAcknowledgedOnlyAfterItWasHandled) {
    const std::wstring name = TestPipe();
    InstancePipeServer server;
    std::string error;
    ASSERT_EQ(server.Listen(name, &error), PipeListen::Listening) << error;
    std::atomic<int> handled{0};
    std::atomic<bool> served{false};
    std::thread reader(
        [&] { served = server.ServeOne(kRequest, kAcknowledge, 5000, 2000, [&] { ++handled; }); });
    const bool handedOver = HandOverThroughPipe(name, kRequest, kAcknowledge, 2000, 5000);
    // Read before join: after it the count would be 1 even if the handler had run later than the
    // answer.
    const int handledWhenAcknowledged = handled;
    reader.join();
    EXPECT_TRUE(handedOver);
    EXPECT_TRUE(served);
    EXPECT_EQ(handledWhenAcknowledged, 1);
}

// A client that writes bytes (or none) and reads whatever comes back.
std::string RawClient(const std::wstring& name, const std::string& bytes) {
    const HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    // Unlike an empty answer, so a pipe that can't be opened doesn't pass for a dropped request.
    if (pipe == INVALID_HANDLE_VALUE) return "(no pipe)";
    DWORD done = 0;
    if (!bytes.empty())
        WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    std::string answer;
    char buffer[64];
    // Ends when the server closes its side, which makes ReadFile fail; a silent client waits here
    // until then.
    while (ReadFile(pipe, buffer, sizeof buffer, &done, nullptr) && done > 0)
        answer.append(buffer, done);
    CloseHandle(pipe);
    return answer;
}

TEST(InstancePipe, WrongLongerOrMissingRequestsAreDroppedAndTheNextStartIsServed) {
    const std::wstring name = TestPipe();
    InstancePipeServer server;
    std::string error;
    ASSERT_EQ(server.Listen(name, &error), PipeListen::Listening) << error;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"other bytes", "Kelvo-English stop\n"},
        {"more bytes", std::string(kRequest) + "again\n"},
        {"a start cut short", std::string(kRequest.substr(0, 6))},
        {"a silent client", ""},
    };
    // A plain int will do, as join comes before the reads below.
    int handled = 0;
    for (const Case& c : cases) {
        // Starts as true, so the false expected below must come from ServeOne.
        bool served = true;
        std::thread reader([&] {
            served = server.ServeOne(kRequest, kAcknowledge, 5000, 300, [&] { ++handled; });
        });
        EXPECT_EQ(RawClient(name, c.bytes), "") << c.what;
        reader.join();
        EXPECT_FALSE(served) << c.what;
    }
    EXPECT_EQ(handled, 0);
    std::thread reader(
        [&] { server.ServeOne(kRequest, kAcknowledge, 5000, 2000, [&] { ++handled; }); });
    EXPECT_TRUE(HandOverThroughPipe(name, kRequest, kAcknowledge, 2000, 5000));
    reader.join();
    // One, not more: no dropped request was handled late.
    EXPECT_EQ(handled, 1);
}

}  // namespace
}  // namespace kelvo
