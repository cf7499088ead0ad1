// The program's modules as the reader loads them on first use: a missing module
// or entry is told, not a crash, and the iCalendar module's writer writes what
// the writer linked into kelvo-cli writes.
#include <gtest/gtest.h>

#include <string>

#include "platform/ics/ics_loader.h"
#include "platform/ics/libical_writer.h"
#include "platform/modules/module_loader.h"

namespace kelvo {
namespace {

TEST(ModuleLoader, AMissingModuleOrEntryIsToldWithNoAddress) {
    const struct {
        const char* name;
        const char* file;
        const char* entry;
    } cases[] = {
        {"no module", "kelvo-no-such-module.so", kIcsModuleEntry},
        {"no entry", kIcsModuleFile, "kelvo_no_such_entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_EQ(LoadModuleEntry(c.file, c.entry, problem), nullptr);
        EXPECT_FALSE(problem.empty());
    }
}

TEST(ModuleLoader, TheIcsModulesWriterWritesWhatTheLinkedOneWrites) {
    std::string problem;
    const std::unique_ptr<IcsWriter> loaded = LoadIcsWriter(problem);
    ASSERT_NE(loaded, nullptr) << problem;
    const std::unique_ptr<IcsWriter> linked = MakeLibicalWriter();
    EXPECT_EQ(loaded->EmptyCalendar("-//Test//EN"), linked->EmptyCalendar("-//Test//EN"));
    const IcsEvent event{.uid = "20270101-lesson@kelvo",
                         .stamp = 1798761600,
                         .start = {2027, 1, 1},
                         .end = {2027, 1, 2},
                         .summary = "A title, with; what must be escaped",
                         .description = std::string(200, 'x') + "\nsecond line"};
    const std::string text = loaded->Event(event);
    EXPECT_EQ(text, linked->Event(event));
    EXPECT_NE(text.find("DTSTART;VALUE=DATE:20270101\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace kelvo
