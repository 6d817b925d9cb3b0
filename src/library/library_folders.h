#pragma once
// The folder picker behind the library window's folder buttons.

#include "shell/sinks.h"

// Only when the check box (pressed like a button) is checked: asks for a folder titled by the
// box's index (0, 1 model folders; 2, 3 mounting-view drawing folders) in a dialog over the
// window of `owner`, writes the chosen path into the label (a cancel leaves it) and unchecks
// the box.
void BrowseLibraryFolder(CheckBoxSink& chk, StatusSink& lbl, QObject* owner);
