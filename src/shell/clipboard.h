#pragma once

#include <QString>

// Clears the clipboard, puts the text on it as plain text and tells whether it reads back
// equal. Never fails; callers need not act on the result.
bool CopyToClipboard(const QString& text);
