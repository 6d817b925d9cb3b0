#include "shell/edited_text_file.h"

#include <QFile>

#include "platform/file_write.h"

namespace {

// Start and length of every line of the sequence, and the length of its line end.
template <typename Seq>
void SplitLines(const Seq& s, qsizetype from, std::vector<qsizetype>& starts,
                std::vector<qsizetype>& lengths, std::vector<qsizetype>* ends) {
  const qsizetype n = s.size();
  qsizetype start = from;
  for (qsizetype i = from; i < n; ++i) {
    const auto c = s.at(i);
    if (c != '\r' && c != '\n') continue;
    starts.push_back(start);
    lengths.push_back(i - start);
    const bool crlf = c == '\r' && i + 1 < n && s.at(i + 1) == '\n';
    if (ends) ends->push_back(crlf ? 2 : 1);
    if (crlf) ++i;
    start = i + 1;
  }
  if (start < n) {
    starts.push_back(start);
    lengths.push_back(n - start);
    if (ends) ends->push_back(0);
  }
}

}  // namespace

bool EditedTextFile::Read(const QString& path) {
  path_ = path;
  bytes_.clear();
  text_.clear();
  spans_.clear();
  edits_.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  bytes_ = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  DecodedText decoded = DecodeText(bytes_);
  text_ = std::move(decoded.text);
  encoding_ = decoded.encoding;
  // CR and LF are single bytes in both encodings and no other character's bytes contain them,
  // so the text and the bytes split into the same lines.
  std::vector<qsizetype> ts, tl, bs, bl, be;
  SplitLines(text_, 0, ts, tl, nullptr);
  SplitLines(bytes_, decoded.hasBom ? 3 : 0, bs, bl, &be);
  if (ts.size() != bs.size()) return false;
  spans_.resize(ts.size());
  for (size_t i = 0; i < ts.size(); ++i) spans_[i] = {ts[i], tl[i], bs[i], bl[i], be[i]};
  return true;
}

QStringView EditedTextFile::Line(int index) const {
  const auto edit = edits_.constFind(index);
  if (edit != edits_.constEnd()) return *edit;
  const Span& s = spans_[static_cast<size_t>(index)];
  return QStringView(text_).mid(s.textStart, s.textLength);
}

void EditedTextFile::SetLine(int index, const QString& text) {
  const Span& s = spans_[static_cast<size_t>(index)];
  if (QStringView(text_).mid(s.textStart, s.textLength) == text)
    edits_.remove(index);
  else
    edits_.insert(index, text);
}

EditedTextFile::WriteResult EditedTextFile::Write(QString* reason) const {
  if (edits_.isEmpty()) return WriteResult::Unchanged;
  QByteArray out;
  out.reserve(bytes_.size() + 256);
  qsizetype copied = 0;  // bytes of the original taken over so far
  for (size_t i = 0; i < spans_.size(); ++i) {
    const auto edit = edits_.constFind(static_cast<int>(i));
    if (edit == edits_.constEnd()) continue;
    const Span& s = spans_[i];
    out.append(bytes_.constData() + copied, s.byteStart - copied);
    bool lossless = true;
    out.append(EncodeText(*edit, encoding_, false, &lossless));
    if (!lossless) return WriteResult::NotEncodable;
    copied = s.byteStart + s.byteLength;  // the line end comes with the next copy
  }
  out.append(bytes_.constData() + copied, bytes_.size() - copied);
  const FileWriteResult written = ReplaceFileContent(path_, out);
  if (written) return WriteResult::Written;
  if (reason) *reason = written.reason;
  return WriteResult::NotWritten;
}
