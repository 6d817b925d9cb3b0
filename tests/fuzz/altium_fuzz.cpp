// The Altium reader and its write-back: any file reads without a fault; an attribute written
// into the components that were read changes nothing in the file but that field of their
// records (every other byte, line end and the encoding stay), and the file read again gives the
// same board.
// Seeds: tests/data/altium examples

#include <QStringDecoder>
#include <QStringList>
#include <vector>

#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_reader.h"
#include "ecad/altium/ad_writeback.h"
#include "fuzz_support.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "shell/app_state.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/text_codec.h"

namespace {

// What a read put into the model: counts and each component's designator, side and place.
QStringList Summary(const BoardModel& b) {
  QStringList s;
  s << QStringLiteral("%1 %2 %3 %4 %5 %6")
           .arg(b.BoardLAC.size())
           .arg(b.CPadsTop.size() + b.CPadsBot.size())
           .arg(b.VPadsTop.size() + b.VPadsBot.size())
           .arg(b.WiresTop.size() + b.WiresBot.size())
           .arg(b.PinHoles.size() + b.ViaHoles.size() + b.MountHoles.size())
           .arg(b.HoleCount);
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      s << QStringLiteral("%1 %2 %3 %4")
               .arg(c->RefDes)
               .arg(c->SignSide)
               .arg(c->Pad1X)
               .arg(c->Pad1Y);
  return s;
}

// Every element of the file read into the board, quietly.
void ReadBoardInto(const QString& path, BoardModel& board) {
  Board().reset();
  ObjectIds().reset();
  ElementSwitches all;
  all.fill(true);
  const LoadContext quiet;
  ReadADFile(path, ADFileLayers{}, all, board, quiet, Settings());
}

QStringList ReadBoard(const QString& path) {
  BoardModel board;
  ReadBoardInto(path, board);
  return Summary(board);
}

// The file's lines, each without its line end, and the line ends, as bytes.
struct RawLines {
  std::vector<QByteArray> text, ends;
};
RawLines Split(const QByteArray& bytes) {
  RawLines r;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    const qsizetype end =
        (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    r.text.push_back(bytes.mid(start, i - start));
    r.ends.push_back(bytes.mid(i, end));
    i += end - 1;
    start = i + 1;
  }
  if (start < bytes.size()) {
    r.text.push_back(bytes.mid(start));
    r.ends.push_back(QByteArray());
  }
  return r;
}

// A line's text as the whole file's decoding gives it (a byte-order mark is text but at the
// file's start).
QString DecodeLine(const QByteArray& line, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1251) return DecodeWindows1251(line);
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return utf8(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPlatform();
  Load().reset();
  Settings().reset();
  App().DecimalSign = QStringLiteral(".");
  App().bStopProcess = false;
  const QByteArray bytes = FuzzBytes(data, size);
  const QString path = FuzzScratchPath(QStringLiteral("board.PcbDoc"));
  FuzzWriteFile(path, bytes);

  BoardModel board;
  ReadBoardInto(path, board);
  const QStringList read = Summary(board);

  QStringList designators;
  for (const ComponentArray* side : {&board.CompsTop, &board.CompsBot})
    for (const ComponentPtr& c : *side)
      if (designators.size() < 3 && !c->RefDes.isEmpty()) designators << c->RefDes;
  if (designators.isEmpty()) return 0;

  Load().AdFilePaths[0] = path;
  const int written =
      ModifyADAttribute(QStringLiteral("FuzzAttr"), QStringLiteral("Fz 1,5"), designators, 0);
  const QByteArray after = FuzzReadFile(path);
  if (written == 0) {
    FuzzCheck(after == bytes || ModifyADAttribute(QStringLiteral("FuzzAttr"),
                                                  QStringLiteral("Fz 1,5"), designators, 0) == 0,
              "a write-back that wrote nothing leaves the file or found the value already there");
  }
  const DecodedText decoded = DecodeText(bytes);
  FuzzCheck(DecodeText(after).encoding == decoded.encoding, "the file keeps its encoding");
  const qsizetype mark = decoded.hasBom ? 3 : 0;
  FuzzCheck(after.left(mark) == bytes.left(mark), "the file keeps its byte-order mark");
  const RawLines old = Split(bytes.mid(mark)), now = Split(after.mid(mark));
  FuzzCheck(old.text.size() == now.text.size() && old.ends == now.ends,
            "the write-back keeps the lines and every line end");
  for (size_t i = 0; i < old.text.size(); ++i) {
    if (now.text[i] == old.text[i]) continue;
    const QString oldLine = DecodeLine(old.text[i], decoded.encoding);
    FuzzCheck(
        DecodeLine(now.text[i], decoded.encoding) ==
            SetRecordFieldIfChanged(oldLine, QStringLiteral("FUZZATTR="), QStringLiteral("Fz 1,5")),
        "a changed line differs only in the written field");
  }
  FuzzCheck(ReadBoard(path) == read, "the file read again gives the same board");
  return 0;
}
