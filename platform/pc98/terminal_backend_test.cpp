#include "platform/pc98/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <thread>

#include "platform/msdos/console.h"
#include "platform/msdos/console_state.h"
#include "platform/pc98/display.h"
#include "platform/pc98/glyphs.h"
#include "platform/pc98/keyboard.h"
#include "platform/pc98/terminal_handover.h"
#include "platform/pc98/terminal_look.h"
#include "platform/pc98/text_vram.h"
#include "platform/sjis.h"

namespace pc98 {
namespace {

// The back end on a pseudo-terminal: the test plays the terminal on the
// master side.
class TerminalBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(pipe2(key_log_, O_NONBLOCK | O_CLOEXEC), 0);
    TerminalBackend::Options options;
    options.fd = slave_;
    options.key_log_fd = key_log_[1];
    options.rows = 25;
    tcgetattr(slave_, &options.cooked);
    options.raw = options.cooked;
    cfmakeraw(&options.raw);
    tcsetattr(slave_, TCSANOW, &options.raw);
    auto backend = std::make_unique<TerminalBackend>(options);
    backend_ = backend.get();
    UseBackend(std::move(backend));
    dos::ResetConsoleState(25);
    SetAmbiguousWidths({});
    ResetTextVram();
    DiscardTypeAhead();
    SetShiftState(false);
    ShowCursor(false);
    backend_->Begin();
    Sent();
  }
  void TearDown() override {
    SetAmbiguousWidths({});
    UseBackend(nullptr);
    close(master_);
    close(slave_);
    close(key_log_[0]);
    close(key_log_[1]);
  }

  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }
  // What the back end has sent to the terminal so far; waits a while for
  // the first byte unless nothing is expected.
  std::string Sent(bool expected = true) {
    std::string sent;
    char buffer[4096];
    pollfd fd{master_, POLLIN, 0};
    int wait = expected ? 2000 : 50;
    while (poll(&fd, 1, wait) > 0) {
      wait = 50;
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      sent.append(buffer, got);
    }
    return sent;
  }

  // The key log's events since the last look.
  std::string KeyLog() {
    std::string log;
    char buffer[256];
    ssize_t got;
    while ((got = read(key_log_[0], buffer, sizeof buffer)) > 0)
      log.append(buffer, got);
    return log;
  }

  int master_ = -1, slave_ = -1;
  int key_log_[2] = {-1, -1};
  TerminalBackend* backend_ = nullptr;
};

TEST_F(TerminalBackendTest, EscAloneArrivesAfterTheEscapeTime) {
  Type("\x1b");
  EXPECT_EQ(ReadKeyWord(), 0x001B);  // blocks in poll() until it is resolved
  Type("\x1b[A");
  EXPECT_EQ(ReadKeyWord(), 0x3A00);
}

TEST_F(TerminalBackendTest, PumpWithoutWaitingNeverBlocks) {
  EXPECT_FALSE(KeyWaiting());
  Type("q");
  EXPECT_TRUE(TerminalBackend::Options{}.escape_time_ms > 0);
  // The byte may take a moment through the pty; KeyWaiting polls once.
  pollfd fd{slave_, POLLIN, 0};
  ASSERT_EQ(poll(&fd, 1, 1000), 1);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyWord(), 0x1071);
}

// A key typed while the program was busy is there at its next look
// without waiting (the ESC that ends a copy between two files): a lone ESC
// is resolved within that look, not left for a later one.
TEST_F(TerminalBackendTest, ALookWithoutWaitingTakesAnEscTypedMeanwhile) {
  const struct {
    const char* typed;
    uint16_t word;
  } cases[] = {{"\x1b", 0x001B}, {"\x1b[A", 0x3A00}, {"q", 0x1071}};
  for (const auto& c : cases) {
    Type(c.typed);
    pollfd fd{slave_, POLLIN, 0};
    ASSERT_EQ(poll(&fd, 1, 1000), 1);
    EXPECT_TRUE(KeyWaiting()) << c.word;
    EXPECT_EQ(ReadKeyWord(), c.word);
  }
}

TEST_F(TerminalBackendTest, DiscardDropsKeysButNotShiftChanges) {
  Type("ab\x1b[57441;2u\x1b[2");
  pollfd fd{slave_, POLLIN, 0};
  ASSERT_EQ(poll(&fd, 1, 1000), 1);
  DiscardTypeAhead();
  EXPECT_FALSE(KeyWaiting());
  Type("1~c");  // the rest of the sequence cut by the discard is dropped
  EXPECT_EQ(ReadKeyWord(), 0x2B63);
}

// The key log: keys dropped by a discard; a wait for a key when nothing is
// there to end it (not a look that does not wait, the escape time or a key
// already there); each key taken.
TEST_F(TerminalBackendTest, TheKeyLogTellsWaitsAndWhatBecameOfEachKey) {
  Type("ab");
  pollfd fd{slave_, POLLIN, 0};
  ASSERT_EQ(poll(&fd, 1, 1000), 1);
  DiscardTypeAhead();
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(KeyLog(), "dd");
  Type("c");
  ASSERT_EQ(poll(&fd, 1, 1000), 1);
  EXPECT_EQ(ReadKeyWord(), 0x2B63);
  EXPECT_EQ(KeyLog(), "k");
  // ESC, typed once the back end has said that it waits.
  std::thread terminal([&] {
    pollfd log{key_log_[0], POLLIN, 0};
    poll(&log, 1, 5000);
    Type("\x1b");
  });
  EXPECT_EQ(ReadKeyWord(), 0x001B);
  terminal.join();
  EXPECT_EQ(KeyLog(), "wk");
}

// Begin asks and goes on; the answers count when they come.
TEST_F(TerminalBackendTest, BeginAsksWithoutWaiting) {
  backend_->Begin();
  std::string sent = Sent();
  EXPECT_NE(sent.find("\r\u2500\x1b[6n\u03B1\x1b[6n\r\x1b[K"),
            std::string::npos);
  EXPECT_NE(sent.find("\x1b[?u\x1b[c"), std::string::npos);
  // A terminal that answers nothing: the keys work as they are.
  Type("a");
  EXPECT_EQ(ReadKeyWord(), 0x1D61);
  EXPECT_FALSE(backend_->kitty_protocol());
  EXPECT_EQ(CurrentAmbiguousWidths(), AmbiguousWidths{});
}

// On black: the screen is cleared in the black background, so erased cells
// (to the terminal's right margin) take it, and every look sets it.
TEST_F(TerminalBackendTest, TheScreenIsClearedAndDrawnOnBlack) {
  SetBlackBackground(true);
  backend_->Begin();
  std::string sent = Sent();
  EXPECT_EQ(sent.rfind("\x1b[0;97;40m", 0), 0u);
  EXPECT_NE(sent.find("\x1b[0;97;40m\x1b[H\x1b[2J"), std::string::npos);
  StoreChar(0, 'A');
  StoreAttr(0, 0x41);  // red
  StoreChar(1, 'B');
  StoreAttr(1, 0xE5);  // white, reversed
  Flush();
  EXPECT_EQ(Sent(), "\x1b[?25l\x1b[91mA\x1b[97;7mB");
  SetBlackBackground(false);
}

TEST_F(TerminalBackendTest, KittyProtocolIsSwitchedOnWhenOffered) {
  Type("\x1b[?0u\x1b[?62;22c");
  pollfd fd{slave_, POLLIN, 0};
  ASSERT_EQ(poll(&fd, 1, 1000), 1);
  EXPECT_FALSE(KeyWaiting());  // answers are no keys
  EXPECT_TRUE(backend_->kitty_protocol());
  EXPECT_EQ(Sent(), "\x1b[?25l\x1b[>27u");
  // SHIFT alone ends the idle wait; its release too.
  Type("\x1b[57441;2u");
  WaitForKeyOrShift(false);
  EXPECT_TRUE(ShiftHeld());
  Type("\x1b[57441;1:3u");
  WaitForKeyOrShift(true);
  EXPECT_FALSE(ShiftHeld());
  EXPECT_NE(backend_->RestoreBytes(0, 0).find("\x1b[<u"), std::string::npos);
}

// The two cursor position reports after the probes on the bottom row (row
// 25): the line printed at column 1, then the Greek letter.
TEST_F(TerminalBackendTest, AmbiguousWidthsFromTheCursorReports) {
  struct Case {
    const char* reports;
    AmbiguousWidths widths;
  } cases[] = {
      {"\x1b[25;2R\x1b[25;3R", {false, false}},
      {"\x1b[25;3R\x1b[25;5R", {true, true}},
      {"\x1b[25;2R\x1b[25;4R", {false, true}},  // lines kept narrow
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    StoreChar(0, 'A');
    StoreAttr(0, 0xE1);
    Flush();
    Sent();
    Type(c.reports);
    pollfd fd{slave_, POLLIN, 0};
    ASSERT_EQ(poll(&fd, 1, 1000), 1);
    DiscardTypeAhead();  // reads what came: answers count, keys do not
    EXPECT_EQ(CurrentAmbiguousWidths(), c.widths) << c.reports;
    Flush();
    // A change draws everything again, in the glyphs for the new widths.
    bool changed = !(c.widths == AmbiguousWidths{});
    EXPECT_EQ(Sent(changed).rfind("\x1b[m\x1b[H\x1b[2J", 0) == 0, changed)
        << c.reports;
  }
  // Later reports (none was asked for) change nothing.
  Type("\x1b[25;2R\x1b[25;3R");
  pollfd fd{slave_, POLLIN, 0};
  ASSERT_EQ(poll(&fd, 1, 1000), 1);
  DiscardTypeAhead();
  EXPECT_EQ(CurrentAmbiguousWidths(), (AmbiguousWidths{false, true}));
}

TEST_F(TerminalBackendTest, ChildGetsCookedModeScrollRegionAndCursor) {
  dos::SetScrollRegion(5, 23);
  dos::SetConsoleCursor(0, 3);
  ShowCursor(false);
  GiveTerminalToChild();
  termios modes;
  tcgetattr(slave_, &modes);
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_EQ(Sent(), "\x1b[?25l\x1b[m\x1b[6;24r\x1b[4H\x1b[0 q\x1b[?25h");
  Type("typed meanwhile");
  EXPECT_EQ(Sent(), "typed meanwhile");  // the child's terminal echoes
  TakeTerminalBack();
  tcgetattr(slave_, &modes);
  EXPECT_FALSE(modes.c_lflag & ICANON);
  EXPECT_FALSE(KeyWaiting());
  // Reports a child may have left on go off; the cursor is hidden again
  // (the child may have shown it).
  EXPECT_EQ(Sent(),
            "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l\x1b[?1004l"
            "\x1b[?2004l\x1b[?25l");
  // Console text follows the child's output, still in its region.
  dos::ConsoleWrite("\r\n《 好きなキーを押してネ 》"_sj);
  EXPECT_EQ(Sent(), "\x1b[m\r\n《 好きなキーを押してネ 》");
  // The program's next drawing resets the region and moves absolutely.
  StoreChar(0, 'A');
  StoreAttr(0, 0xE1);
  Flush();
  EXPECT_EQ(Sent(), "\x1b[r\x1b[mA");
}

// Children one after another with nothing set or drawn in between (the
// archives of one unpack): each goes on where the one before left the
// cursor, instead of writing over its output from the same row.
TEST_F(TerminalBackendTest, AChildAfterAChildFollowsItsOutput) {
  dos::SetScrollRegion(5, 23);
  dos::SetConsoleCursor(0, 3);
  GiveTerminalToChild();
  Sent();
  TakeTerminalBack();
  Sent();
  GiveTerminalToChild();
  EXPECT_EQ(Sent(),
            "\x1b[?25l\x1b[m\x1b" "7\x1b[6;24r\x1b" "8\x1b[0 q\x1b[?25h");
  TakeTerminalBack();
  // The cursor set again, or the program's drawing: put where it says.
  dos::SetConsoleCursor(0, 3);
  GiveTerminalToChild();
  EXPECT_NE(Sent().find("\x1b[6;24r\x1b[4H"), std::string::npos);
  TakeTerminalBack();
  StoreChar(0, 'A');
  StoreAttr(0, 0xE1);
  GiveTerminalToChild();
  EXPECT_NE(Sent().find("\x1b[6;24r\x1b[4H"), std::string::npos);
  TakeTerminalBack();
}

// A child started at once (zav opening an archive imports its comments
// with LHA first) is given the terminal only after the answers to Begin's
// questions: in the child's cooked mode the terminal would echo them onto
// the screen, and they would not count.
TEST_F(TerminalBackendTest, AChildStartedAtOnceWaitsForTheTerminalsAnswers) {
  backend_->Begin();
  Sent();
  // The terminal answers once the child has the terminal, or after a
  // tenth of a second when it does not get it (well within the wait).
  std::thread terminal([&] {
    auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    termios modes;
    while (std::chrono::steady_clock::now() < until) {
      tcgetattr(slave_, &modes);
      if (modes.c_lflag & ICANON) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Type("\x1b[25;3R\x1b[25;5R\x1b[?62;22c");
  });
  GiveTerminalToChild();
  terminal.join();
  std::string sent = Sent();
  EXPECT_EQ(sent.find("25;"), std::string::npos) << sent;  // no echo
  EXPECT_EQ(CurrentAmbiguousWidths(), (AmbiguousWidths{true, true}));
  TakeTerminalBack();
}

TEST_F(TerminalBackendTest, MsDosKeyLineAloneLeavesTheChildTheWholeScreen) {
  dos::ConsoleWrite("\x1b[>1l");  // the key line on: region rows 0-23
  ASSERT_EQ(dos::ScrollRegionBottom(), 23);
  dos::SetConsoleCursor(0, 3);
  GiveTerminalToChild();
  EXPECT_EQ(Sent(), "\x1b[?25l\x1b[m\x1b[4H\x1b[0 q\x1b[?25h");
  TakeTerminalBack();
}

TEST_F(TerminalBackendTest, EndLeavesTheCursorAtTheConsoleCursor) {
  dos::SetConsoleCursor(0, 21);
  dos::ConsoleWrite("bye");
  backend_->End();
  // The cursor stands after "bye": the rest of the screen is erased and the
  // shell's prompt gets a line of its own.
  EXPECT_EQ(Sent(), "\x1b[?25l\x1b[22Hbye\x1b[m\x1b[r\x1b[22;4H\x1b[0 q"
                    "\x1b[?25h\x1b[J\r\n");
  Flush();  // nothing is sent after the end
  EXPECT_EQ(Sent(false), "");
}

}  // namespace
}  // namespace pc98
