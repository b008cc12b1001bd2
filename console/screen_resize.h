// Views that follow the terminal's size.
//
// The terminal may change size while the program runs. A view that lays
// itself out for ScreenLastRow (a browser, the tree screen) names the
// function that redraws it whole, for as long as it is in front:
//
//   void RedrawTreeScreen();                  // header, tree, key labels
//   ...
//   ScreenRedrawScope on_resize(RedrawTreeScreen);
//   for (;;) { KeyStroke key = WaitKey(); ... }
//
// The key waits (WaitKey, ReadKey) take a new size at once while they
// wait, and before they wait when the size changed during a command, but
// never while a pop-up frame is open (its saved rows belong to the old
// layout): a size that changed under a frame is taken at the first key
// wait after the frame closed. Taking it sets ScreenLastRow, DialogTopRow
// and with them the key-label row for the new rows, then calls the redraw
// of the view in front (the innermost scope alive).
//
// So that every redraw is laid out for the size of the moment, a view
// computes what depends on ScreenLastRow (its list rows, the page size,
// the cursor's page) in its full redraw rather than once at entry; the
// cursor keeps its entry and lands on the page that holds it. A view that
// gets the screen back from another one redraws it whole anyway, and so
// picks up a size taken meanwhile. Below 80x20 the terminal shows a notice
// of its own and no size is taken until it is large enough again.
#pragma once

namespace zav {

using ScreenRedraw = void (*)();

class ScreenRedrawScope {
 public:
  explicit ScreenRedrawScope(ScreenRedraw redraw);
  ~ScreenRedrawScope();  // the view before is in front again
  ScreenRedrawScope(const ScreenRedrawScope&) = delete;
  ScreenRedrawScope& operator=(const ScreenRedrawScope&) = delete;

 private:
  ScreenRedraw previous_;
};

// Takes a new terminal size when there is one and no frame is open, and
// has the view in front redraw itself; true when it did. The key waits
// call it; a view needs it only in a wait of its own.
bool TakeScreenResize();

}  // namespace zav
