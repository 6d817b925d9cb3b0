#pragma once
// Texts shared by the MCAD links and the board view: the side named by a caption or a hole's
// side text.

#include <QString>

// The text names the top side: it contains "Top" in any letter case, and not after "Bottom". The
// names the links make begin with their side's word and go on with a text's words or a
// component's type ("Bottom  маркировка текст STOP", "Плоскость Bottom Value LAPTOP-15"): a "top"
// among those is not the side.
bool IsTopText(const QString& text);
// The text names the bottom side: it contains "Bottom" exactly as written.
bool IsBottomText(const QString& text);
