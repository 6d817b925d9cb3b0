#pragma once
// The program's implementations of the seams that need windows: message boxes, clipboard,
// the event pump with drawing lock and busy cursor, shell open, beep and the common dialogs.

// Replaces the headless implementations with the window-bound ones. Needs a QApplication.
void InstallQtPlatform();
