#pragma once
// Texts shared by the MCAD links and the board view: the side named by a caption or a hole's
// side text.

#include <QString>

// The text names the top side: it contains "Top" in any letter case.
bool IsTopText(const QString& text);
// The text names the bottom side: it contains "Bottom" exactly as written.
bool IsBottomText(const QString& text);
