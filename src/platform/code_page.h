#pragma once
// The Windows-1251 code page of texts written by Windows programs and of the single-byte text
// fields of outside programs' records.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString DecodeWindows1251(const QByteArray& bytes);
// The same, one character per byte into `out`, which has room for bytes.size() characters.
// Each byte is read before its character is written, one after another from the first, so the
// bytes may lie in out's own room, in its upper half or later (decoded in place).
void DecodeWindows1251Into(QByteArrayView bytes, QChar* out);
// Characters without a Windows-1251 byte become "?"; *lossless tells whether any did.
QByteArray EncodeWindows1251(const QString& text, bool* lossless = nullptr);
