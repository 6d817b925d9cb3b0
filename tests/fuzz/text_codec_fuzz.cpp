// The text codec and the line-by-line rewrite of a text file: any bytes decode and encode back to
// themselves, the UTF-8 check agrees with a strict decoder, and a file rewritten with one line
// changed keeps every byte of the other lines and of every line end.
// Seeds: tests/data/altium tests/data/idf tests/fuzz/seeds/settings tests/fuzz/seeds/text_codec

#include <QStringDecoder>
#include <vector>

#include "fuzz_support.h"
#include "shell/edited_text_file.h"
#include "shell/text_codec.h"

namespace {

// The file's lines with their line ends, as bytes (CR LF, lone CR, lone LF).
std::vector<QByteArray> RawLines(const QByteArray& bytes) {
  std::vector<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(bytes.mid(start, i + 1 - start));
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.mid(start));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPlatform();
  const QByteArray bytes = FuzzBytes(data, size);

  const DecodedText d = DecodeText(bytes);
  bool lossless = false;
  FuzzCheck(EncodeText(d.text, d.encoding, d.hasBom, &lossless) == bytes,
            "decoding and encoding give every byte back");
  FuzzCheck(lossless, "a round trip that gives every byte back is reported lossless");
  // Stateless: the bytes are the whole text, so a sequence cut off at their end is an error (a
  // decoder that keeps state waits for the rest of it).
  QStringDecoder strict(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString strictText = strict(bytes);  // the decoder works when its result is taken
  FuzzCheck(IsValidUtf8(bytes) == !strict.hasError(), "the UTF-8 check agrees with Qt's decoder");

  const QString path = FuzzScratchPath(QStringLiteral("text.txt"));
  FuzzWriteFile(path, bytes);
  EditedTextFile file;
  FuzzCheck(file.Read(path), "a readable file reads");
  if (file.LineCount() == 0) return 0;
  const int changed = static_cast<int>(bytes.size() % file.LineCount());
  const QString before = file.Line(changed).toString();
  file.SetLine(changed, before + QStringLiteral("Ж"));
  const EditedTextFile::WriteResult result = file.Write();
  FuzzCheck(result == EditedTextFile::WriteResult::Written,
            "a line with a letter both encodings hold is written");
  const std::vector<QByteArray> old = RawLines(bytes), now = RawLines(FuzzReadFile(path));
  FuzzCheck(old.size() == now.size(), "the rewrite keeps the number of lines");
  for (size_t i = 0; i < old.size(); ++i) {
    if (int(i) == changed) {
      const QByteArray letter = EncodeText(QStringLiteral("Ж"), d.encoding);
      const qsizetype end = old[i].endsWith("\r\n")                            ? 2
                            : (old[i].endsWith('\r') || old[i].endsWith('\n')) ? 1
                                                                               : 0;
      FuzzCheck(now[i] == old[i].chopped(end) + letter + old[i].right(end),
                "the changed line gets the new text and keeps its line end");
    } else {
      FuzzCheck(now[i] == old[i], "every other line keeps its bytes");
    }
  }
  return 0;
}
