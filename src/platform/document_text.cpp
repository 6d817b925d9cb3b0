#include "platform/document_text.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>

#include "platform/code_page.h"

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

bool IsNote(const QString& line) {
  for (const QChar c : line) {
    if (IsBlank(c)) continue;
    return c == u'#';
  }
  return true;
}

// The pairs (old index, new index) among the given ones whose new indexes rise along the longest
// run: the lines that stayed where they were relative to each other.
QVector<std::pair<int, int>> LongestRisingRun(const QVector<std::pair<int, int>>& pairs) {
  QVector<int> tails;                     // index into pairs of the smallest tail of each length
  QVector<int> before(pairs.size(), -1);  // the pair before each one in its run
  for (int k = 0; k < pairs.size(); ++k) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), pairs[k].second,
                                     [&](int t, int j) { return pairs[t].second < j; });
    const auto length = at - tails.begin();
    if (length > 0) before[k] = tails[length - 1];
    if (at == tails.end())
      tails.push_back(k);
    else
      *at = k;
  }
  QVector<std::pair<int, int>> run;
  for (int k = tails.isEmpty() ? -1 : tails.back(); k >= 0; k = before[k]) run.push_back(pairs[k]);
  std::reverse(run.begin(), run.end());
  return run;
}

// What two record lines must share to be taken for one record, from the strictest look to the
// loosest: the whole line; its first two words (the kind and the first field, which names most
// records: "component<TAB>refdes=R1"); its first word (the kind).
QString LineKey(const QString& line, int look) {
  if (look == 0) return line;
  const int words = look == 1 ? 2 : 1;
  qsizetype i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;  // indentation belongs to the key
  for (int word = 0; word < words; ++word) {
    if (word > 0)
      while (i < line.size() && IsBlank(line[i])) ++i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
  }
  return line.left(i);
}

// Pairs the old lines [o0, o1) with the new lines [n0, n1), writing into target (see NotePlaces)
// the new index each old line's notes go before. Lines whose key is found once on each side and
// in the same order pair up; the lines between them are paired by a looser look; what is left
// pairs in order.
void Align(const QStringList& old, const QStringList& now, int o0, int o1, int n0, int n1, int look,
           QVector<int>& target) {
  while (o0 < o1 && n0 < n1 && LineKey(old[o0], look) == LineKey(now[n0], look))
    target[o0++] = n0++;
  while (o0 < o1 && n0 < n1 && LineKey(old[o1 - 1], look) == LineKey(now[n1 - 1], look))
    target[--o1] = --n1;
  if (o0 >= o1) return;
  QVector<std::pair<int, int>> anchors;
  if (look < 2) {
    QHash<QString, int> oldCount, newCount, newAt;
    for (int i = o0; i < o1; ++i) ++oldCount[LineKey(old[i], look)];
    for (int j = n0; j < n1; ++j) {
      const QString key = LineKey(now[j], look);
      ++newCount[key];
      newAt[key] = j;
    }
    QVector<std::pair<int, int>> once;
    for (int i = o0; i < o1; ++i) {
      const QString key = LineKey(old[i], look);
      if (oldCount.value(key) == 1 && newCount.value(key) == 1) once.push_back({i, newAt[key]});
    }
    anchors = LongestRisingRun(once);
  } else if (qint64(o1 - o0) * (n1 - n0) <= 1 << 16) {
    // Few lines left: the longest common run of kinds.
    const int a = o1 - o0, b = n1 - n0;
    QVector<int> common((a + 1) * (b + 1), 0);
    auto at = [&](int i, int j) -> int& { return common[i * (b + 1) + j]; };
    for (int i = a - 1; i >= 0; --i)
      for (int j = b - 1; j >= 0; --j)
        at(i, j) = LineKey(old[o0 + i], look) == LineKey(now[n0 + j], look)
                       ? at(i + 1, j + 1) + 1
                       : std::max(at(i + 1, j), at(i, j + 1));
    for (int i = 0, j = 0; i < a && j < b;) {
      if (LineKey(old[o0 + i], look) == LineKey(now[n0 + j], look))
        anchors.push_back({o0 + i++, n0 + j++});
      else if (at(i + 1, j) >= at(i, j + 1))
        ++i;
      else
        ++j;
    }
  }
  int oi = o0, nj = n0;
  auto gap = [&](int oldEnd, int newEnd) {
    if (look < 2) {
      Align(old, now, oi, oldEnd, nj, newEnd, look + 1, target);
    } else {
      for (int i = oi; i < oldEnd; ++i) target[i] = std::min(nj + (i - oi), newEnd);
    }
  };
  for (const auto& [i, j] : anchors) {
    gap(i, j);
    target[i] = j;
    oi = i + 1;
    nj = j + 1;
  }
  gap(o1, n1);
}

// For every old record line, and for the end (index old.size()), the index of the new line
// before which the notes that stood before it go; never falling, so that notes keep their order.
QVector<int> NotePlaces(const QStringList& old, const QStringList& now) {
  const int n = static_cast<int>(old.size()), m = static_cast<int>(now.size());
  QVector<int> target(n + 1, m);
  Align(old, now, 0, n, 0, m, 0, target);
  return target;
}

}  // namespace

DocumentText SplitDocumentText(const QByteArray& bytes) {
  DocumentText out;
  DocumentTextLayout& layout = out.layout;
  const bool mark = bytes.startsWith(kUtf8Bom);
  // Stateless: a sequence cut off at the end is an error too. Only the one mark is dropped; a
  // second one is text.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                  QStringConverter::Flag::ConvertInitialBom);
  QString text = utf8(QByteArrayView(bytes).sliced(mark ? 3 : 0));
  if (utf8.hasError()) {
    text = DecodeWindows1251(bytes);
    layout.windows1251 = true;
  } else {
    layout.byteOrderMark = mark;
  }
  bool endSeen = false;
  QStringList recordLines;
  QVector<std::pair<int, QString>> notes;
  const qsizetype n = text.size();
  qsizetype start = 0;
  int number = 0;
  while (start < n) {
    qsizetype end = start;
    while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
    qsizetype next = end;
    if (end < n) {
      const bool crlf = text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n';
      next = end + (crlf ? 2 : 1);
      if (!endSeen) layout.lineEnd = text.mid(end, next - end);
      endSeen = true;
    }
    ++number;
    QString line = text.mid(start, end - start);
    if (IsNote(line)) {
      notes.push_back({static_cast<int>(recordLines.size()), line});
    } else {
      qsizetype keep = line.size();
      while (keep > 0 && IsBlank(line[keep - 1])) --keep;
      line.truncate(keep);
      recordLines.push_back(line);
      out.records.push_back({line, number});
    }
    start = next;
  }
  layout.lastLineEnds = n == 0 || text[n - 1] == u'\r' || text[n - 1] == u'\n';
  if (!notes.isEmpty()) {
    layout.recordLines = std::move(recordLines);
    layout.notes = std::move(notes);
  }
  return out;
}

QByteArray JoinDocumentText(const DocumentTextLayout& layout, const QStringList& recordLines) {
  const QVector<std::pair<int, QString>>& notes = layout.notes;
  const QVector<int> target =
      notes.isEmpty() ? QVector<int>() : NotePlaces(layout.recordLines, recordLines);
  QString text;
  int note = 0;
  auto notesBefore = [&](int j) {
    for (; note < notes.size() && target[notes[note].first] <= j; ++note)
      text += notes[note].second + layout.lineEnd;
  };
  for (int j = 0; j < recordLines.size(); ++j) {
    notesBefore(j);
    text += recordLines[j] + layout.lineEnd;
  }
  notesBefore(static_cast<int>(recordLines.size()));
  if (!layout.lastLineEnds && text.endsWith(layout.lineEnd)) text.chop(layout.lineEnd.size());
  if (layout.windows1251) {
    bool lossless = true;
    const QByteArray bytes = EncodeWindows1251(text, &lossless);
    // A character the code page has no byte for: the file turns UTF-8 rather than lose it.
    if (lossless) return bytes;
  }
  QByteArray bytes = text.toUtf8();
  if (layout.byteOrderMark && !layout.windows1251) bytes.prepend(kUtf8Bom);
  return bytes;
}

bool IsHandWrittenWindowsPath(const QString& raw) {
  // A character Windows refuses in a path makes the text none: a double quote after "C:" or
  // after "\\name" is the writer's escape of one.
  for (const QChar c : raw)
    if (c.unicode() < 0x20 || c == u'"' || c == u'<' || c == u'>' || c == u'|') return false;
  const qsizetype n = raw.size();
  // "C:\" and a name, never "C:\\" (a doubled backslash is the writer's).
  if (n >= 3 && raw[0].isLetter() && raw[0].unicode() < 0x80 && raw[1] == u':' && raw[2] == u'\\')
    return n == 3 || raw[3] != u'\\';
  // "\\server\share": two backslashes, a name, one backslash.
  if (n >= 3 && raw[0] == u'\\' && raw[1] == u'\\' && raw[2] != u'\\') {
    const qsizetype k = raw.indexOf(u'\\', 2);
    return k > 2 && (k + 1 == n || raw[k + 1] != u'\\');
  }
  return false;
}
