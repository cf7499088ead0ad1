// Exhausted memory: the message, then the shutdown, once.
#include "platform/alloc_or_abort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "message_fields.h"
#include "platform/shell/scripted_responder.h"

namespace kelvo {
namespace {

class AllocOrAbortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The abort is remembered outside the fixture, so it is cleared here; otherwise an abort
        // left by an earlier test could suppress the message and shutdown expected here.
        ResetMemoryAbort();
        SetAbortShutdown([this] { ++shutdowns; });
    }
    void TearDown() override {
        // The installed lambda captures this fixture, so it must be replaced before the fixture is
        // destroyed, or a later abort would call through a dangling pointer.
        SetAbortShutdown({});
        ResetMemoryAbort();
    }
    int shutdowns = 0;
    ScriptedResponder responder;
};

TEST_F(AllocOrAbortTest, ABlockWhenThereIsMemory) {
    void* block = AllocOrAbort(64);
    ASSERT_NE(block, nullptr);
    // The caller owns the block and releases it with std::free.
    std::free(block);
    EXPECT_TRUE(responder.Requests().empty());
    EXPECT_EQ(shutdowns, 0);
}

TEST_F(AllocOrAbortTest, NoMemoryShowsTheMessageAndShutsDownOnce) {
    // More than any address space holds.
    EXPECT_EQ(AllocOrAbort(SIZE_MAX / 2), nullptr);
    ASSERT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(FieldsOf(responder.Requests()[0]),
              (MessageFields{u"There is not enough memory, aborting", u"Error", MessageIcon::Error,
                             MessageButtons::Ok}));
    EXPECT_EQ(shutdowns, 1);
    EXPECT_TRUE(AbortedForMemory());

    // A failure during the shutdown itself asks nothing more.
    EXPECT_EQ(AllocOrAbort(SIZE_MAX / 2), nullptr);
    // Both counts are cumulative, so staying at 1 after two failed calls shows the second was
    // silent.
    EXPECT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(shutdowns, 1);
}

}  // namespace
}  // namespace kelvo
