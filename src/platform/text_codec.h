#pragma once
// Text files written by other programs: UTF-8 when the bytes are valid UTF-8, else Windows-1251.
// A file rewritten in place is encoded back in the encoding it was read in.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "platform/code_page.h"
#include "platform/file_write.h"  // ReplaceFileContent, the checked replacement of a file

enum class TextEncoding { Utf8, Windows1251 };

struct DecodedText {
  QString text;
  TextEncoding encoding = TextEncoding::Utf8;
  bool hasBom = false;  // the bytes began with the UTF-8 byte-order mark (not part of text)
};

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(const QByteArray& bytes);
// Whether every byte is below 0x80 (read eight at a time: readers ask it of whole files).
bool IsAsciiBytes(QByteArrayView bytes);

// UTF-8 (a leading byte-order mark is dropped and remembered) when valid, else Windows-1251.
DecodedText DecodeText(const QByteArray& bytes);
// The text in the given encoding; with hasBom the UTF-8 byte-order mark is written first.
QByteArray EncodeText(const QString& text, TextEncoding encoding, bool hasBom = false,
                      bool* lossless = nullptr);

// Reads a whole file and decodes it; nullopt when it cannot be read.
std::optional<DecodedText> ReadTextFile(const QString& path);
