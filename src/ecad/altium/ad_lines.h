#pragma once
// The lines of an Altium file read in blocks, without holding the whole file: a large board is
// read twice through one small buffer (once to learn its encoding, kinds and outline lines, once
// to fill the record tables) instead of once into a copy the size of the file. Lines split and
// read as ReadFileLines does: CR LF, a lone CR or a lone LF ends a line, a line end at the very
// end of the file opens no further line, UTF-8 when the whole file is valid UTF-8 (its
// byte-order mark not part of the first line), else Windows-1251.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "shell/text_codec.h"

class ADFileStream {
 public:
  // Opens the file; throws std::runtime_error when it cannot be opened. The buffer starts at
  // `block` bytes and widens for a longer line.
  explicit ADFileStream(const QString& path, qsizetype block = 1 << 20);

  // Calls f(index, bytes) for every line from the file's start, with the line's bytes as they
  // stand (the byte-order mark still in the first). Returns the number of lines. A read error
  // throws std::runtime_error.
  template <typename F>
  qsizetype ForEachLine(F&& f);

 private:
  // Reads more of the file behind the first `have` bytes of the buffer; false at its end.
  bool Fill(qsizetype& have);

  QFile file_;
  QByteArray buffer_;
};

// What the first pass learns of the file's text.
class ADTextRule {
 public:
  // Notes line i (its bytes as they stand).
  void Look(qsizetype i, QByteArrayView bytes);
  // Once every line was looked at: the encoding, and whether the first line's byte-order mark
  // goes.
  TextEncoding encoding() const { return valid_ ? TextEncoding::Utf8 : TextEncoding::Windows1251; }
  bool dropsBom() const { return valid_ && bom_; }

  // Line i as ReadFileLines gives it: decoded, runs of blanks collapsed, ends trimmed.
  QString Text(qsizetype i, QByteArrayView bytes) const;
  // The same in UTF-8 bytes: the line's own bytes wherever they already are that (nearly
  // always), else the text encoded again into `scratch`.
  QByteArrayView Utf8(qsizetype i, QByteArrayView bytes, QByteArray& scratch) const;
  // The bytes of line i without the byte-order mark that is not part of it.
  QByteArrayView Own(qsizetype i, QByteArrayView bytes) const;

 private:
  bool valid_ = true;  // every line so far is valid UTF-8
  bool bom_ = false;   // the first line begins with the UTF-8 byte-order mark
};

template <typename F>
qsizetype ADFileStream::ForEachLine(F&& f) {
  if (!file_.seek(0)) throw std::runtime_error("seek");
  qsizetype lines = 0;
  qsizetype have = 0;
  bool more = true;
  for (;;) {
    if (more) more = Fill(have);
    const char* s = buffer_.constData();
    qsizetype at = 0;
    // The next CR and LF at or after `at`, each searched for again only once passed.
    const char* cr = nullptr;
    const char* lf = nullptr;
    const char* end = s + have;
    auto next = [end](const char* from, const char*& cached, char c) {
      if (cached == nullptr || (cached < from && cached != end)) {
        const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
        cached = found ? static_cast<const char*>(found) : end;
      }
      return cached;
    };
    while (at < have) {
      const char* from = s + at;
      const char* eol = std::min(next(from, cr, '\r'), next(from, lf, '\n'));
      // A line not ended yet, or a CR whose LF may follow in the next block, waits for it.
      if (more && (eol == end || (*eol == '\r' && eol + 1 == end))) break;
      f(lines++, QByteArrayView(from, eol - from));
      if (eol == end) {
        at = have;
        break;
      }
      at = eol - s + 1;
      if (*eol == '\r' && at < have && s[at] == '\n') ++at;
    }
    if (!more) break;
    // The unfinished line moves to the buffer's start; one longer than the buffer widens it.
    if (at > 0) {
      std::memmove(buffer_.data(), buffer_.constData() + at, static_cast<size_t>(have - at));
      have -= at;
    }
    // At least half the buffer is read each time, so a line of many blocks is searched through
    // a bounded number of times.
    if (have > buffer_.size() / 2) buffer_.resize(buffer_.size() * 2);
  }
  return lines;
}
