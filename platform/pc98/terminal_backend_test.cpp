#include "platform/pc98/terminal_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include "platform/msdos/console.h"
#include "platform/msdos/console_state.h"
#include "platform/pc98/display.h"
#include "platform/pc98/keyboard.h"
#include "platform/pc98/terminal_handover.h"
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
    TerminalBackend::Options options;
    options.fd = slave_;
    options.rows = 25;
    tcgetattr(slave_, &options.cooked);
    options.raw = options.cooked;
    cfmakeraw(&options.raw);
    tcsetattr(slave_, TCSANOW, &options.raw);
    auto backend = std::make_unique<TerminalBackend>(options);
    backend_ = backend.get();
    UseBackend(std::move(backend));
    dos::ResetConsoleState(25);
    ResetTextVram();
    DiscardTypeAhead();
    SetShiftState(false);
    ShowCursor(false);
    backend_->Begin();
    Sent();
  }
  void TearDown() override {
    UseBackend(nullptr);
    close(master_);
    close(slave_);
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

  int master_ = -1, slave_ = -1;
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

TEST_F(TerminalBackendTest, DiscardDropsKeysButNotShiftChanges) {
  backend_->SetUpKeyboardProtocol(0);  // no answer: legacy keys
  Type("ab\x1b[57441;2u\x1b[2");
  pollfd fd{slave_, POLLIN, 0};
  ASSERT_EQ(poll(&fd, 1, 1000), 1);
  DiscardTypeAhead();
  EXPECT_FALSE(KeyWaiting());
  Type("1~c");  // the rest of the sequence cut by the discard is dropped
  EXPECT_EQ(ReadKeyWord(), 0x2B63);
}

TEST_F(TerminalBackendTest, KittyProtocolIsSwitchedOnWhenOffered) {
  Type("\x1b[?0u\x1b[?62;22c");
  backend_->SetUpKeyboardProtocol(2000);
  EXPECT_TRUE(backend_->kitty_protocol());
  EXPECT_EQ(Sent(), "\x1b[?u\x1b[c\x1b[>27u");
  // SHIFT alone ends the idle wait; its release too.
  Type("\x1b[57441;2u");
  WaitForKeyOrShift(false);
  EXPECT_TRUE(ShiftHeld());
  Type("\x1b[57441;1:3u");
  WaitForKeyOrShift(true);
  EXPECT_FALSE(ShiftHeld());
  EXPECT_NE(backend_->RestoreBytes(0, 0).find("\x1b[<u"), std::string::npos);
}

TEST_F(TerminalBackendTest, WithoutTheProtocolDa1EndsTheWait) {
  Type("\x1b[?62c");
  backend_->SetUpKeyboardProtocol(10000);  // returns on the answer
  EXPECT_FALSE(backend_->kitty_protocol());
  EXPECT_EQ(Sent(), "\x1b[?u\x1b[c");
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
  EXPECT_EQ(Sent(), "\x1b[?25l\x1b[3Abye\x1b[m\x1b[r\x1b[22;4H\x1b[0 q"
                    "\x1b[?25h\x1b[J\r\n");
  Flush();  // nothing is sent after the end
  EXPECT_EQ(Sent(false), "");
}

}  // namespace
}  // namespace pc98
