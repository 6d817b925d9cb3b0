#pragma once
// Top-level windows kept within the part of their screen a window may take (the platform's
// screen seam), their frame included.

#include <QSize>
#include <functional>

class QWidget;

// Moves and, where it is larger, shrinks a top-level window so that its frame lies within the
// available part of the screen that holds it; `minimumOuter` (pixels, the frame included) is never
// gone below. The frame counts as far as the window system has told it. True when the window
// was changed.
bool KeepOnScreen(QWidget* window, const QSize& minimumOuter = QSize());

// The largest size the window's inner part may have on the screen that holds it: the available
// part of that screen less the window's frame (as far as the window system has told it).
QSize AvailableClientSize(const QWidget* window);

// Runs `action` once, when the shown window is first exposed: the window system has framed it
// by then, and only then is the size of its frame known. Nothing runs for a window that is never
// shown; the watch goes with the window.
void WhenFramed(QWidget* window, const std::function<void()>& action);
