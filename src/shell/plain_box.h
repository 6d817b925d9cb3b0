#pragma once
// The few boxes that are not the message routine's: shown as given, without its line breaks
// after colons and its title (defined with the message routine, in messages.cpp).

#include <QString>

// Shows the text with the title and style as passed (MsgStyle values); returns the answer.
int ShowBox(const QString& text, const QString& title, int style);
// The same with the application's own name (AppExeName, "tavrix") as title.
int ShowAppNameBox(const QString& text, int style);
