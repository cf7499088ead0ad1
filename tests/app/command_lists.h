// The commands the reader carries out today and the ones still shown disabled,
// for every test that checks availability; a newly wired command moves from one
// list to the other here.
#pragma once

#include <array>

#include "app/commands.h"

namespace kelvo {

// Holds two compile-time lists of command ids for tests to loop over: commands_test.cpp expects
// CommandAvailable to be true for each id in the first and false for each id in the second. An id
// must not stand in both, since one of the two expectations would then fail. The first list takes
// its element type and length from its initialisers, so a new entry needs no count changed, but
// the entries must share one type.
inline constexpr std::array kWiredCommands = {kCmdCalendar,
                                              kCmdToday,
                                              kCmdNextDay,
                                              kCmdPreviousDay,
                                              kCmdSearch,
                                              kCmdSearchAgain,
                                              kCmdSectionIndex,
                                              kCmdBookmark,
                                              kCmdExit,
                                              kCmdCopy,
                                              kCmdAppend,
                                              kCmdPrint,
                                              kCmdFont,
                                              kCmdAbout,
                                              kCmdCheckForUpdates,
                                              kCmdMarkRead,
                                              kCmdNextUnread,
                                              kCmdYearView,
                                              kCmdAutoMarkRead,
                                              kCmdExportCalendar,
                                              kCmdReminder,
                                              kCmdCopyWithCitation,
                                              kCmdAppendWithCitation,
                                              kCmdFindAll,
                                              kCmdBack,
                                              kCmdOtherSchedule,
                                              kCmdReadAloud,
                                              kCmdReadAloudVoice,
                                              kCmdFollowDesktop,
                                              kCmdLight,
                                              kCmdDark,
                                              kCmdZoomIn,
                                              kCmdZoomOut,
                                              kCmdZoomReset};
// With no initialiser to deduce from, type and length are spelled out, and a loop over the list
// runs zero times. The length must grow with the entries: one id under length 0 does not compile,
// and length 1 with empty braces holds id 0, the value menus use for separators.
inline constexpr std::array<CommandId, 0> kUnwiredCommands = {};

}  // namespace kelvo
