#pragma once
// Names of files and parts made for MCAD: Cyrillic transliterated, only A-Z, 0-9 and "-" kept,
// at most 31 characters.

#include <QString>

// Every Cyrillic letter (either case) replaced by its Latin text: А A, Ё YO, Ж ZH, Щ W, Ъ _, ...
QString TranslitCyrillic(const QString& text);
// Transliterated, every character other than 0-9, A-Z and "-" made "_", cut to 31 characters,
// upper case.
QString ToModelFileName(const QString& name);
// Part name of an element body of the loaded board: the board document's name without its
// extension, "_" and the element name, at most 31 characters, through ToModelFileName, doubled
// underscores collapsed; "CPCB_" and the element name when the document name has no ".".
QString ElementPartName(const QString& elementName);
// The same for the board document named ecadFileName.
QString ElementPartName(const QString& ecadFileName, const QString& elementName);
