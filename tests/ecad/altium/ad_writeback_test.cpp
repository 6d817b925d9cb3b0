#include "ecad/altium/ad_writeback.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_format.h"
#include "ecad/altium/ad_moves.h"
#include "ecad/altium/ad_record_index.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/text_codec.h"

namespace {

const QString kHeader =
    QStringLiteral("|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|LAYER=UNKNOWN");

// Records found in every way the writers know: R10 must not be taken for R1; r1 is found through
// its source designator in another case and again through its designator text; U5 has no source
// designator and is found only through its designator text; DD1 has its height under a key in
// lower case; a comment text of R10 and a designator text without owner lead nowhere. The
// comment of r1 holds a double blank and Cyrillic letters, which a rewrite must keep.
QStringList BoardLines() {
  return {kHeader,
          QStringLiteral("|RECORD=Component|ID=0|LAYER=TOP|PATTERN=R0805|SOURCEDESIGNATOR=R10|"
                         "HEIGHT=20mil"),
          QStringLiteral("|RECORD=Component|ID=1|LAYER=TOP|PATTERN=R0805|SOURCEDESIGNATOR=r1|"
                         "COMMENT=Резистор  0,125 Вт|HEIGHT=20mil|COMPONENTHEIGHTTOTAL=20mil"),
          QStringLiteral("|RECORD=Text|COMPONENT=1|LAYER=TOPOVERLAY|TEXT=R1|DESIGNATOR=TRUE"),
          QStringLiteral("|RECORD=Text|COMPONENT=0|LAYER=TOPOVERLAY|TEXT=R1|COMMENT=TRUE"),
          QStringLiteral("|RECORD=Component|ID=2|LAYER=BOTTOM|PATTERN=SOIC8|"
                         "SOURCEDESIGNATOR=DD1|height=5mil"),
          QStringLiteral("|RECORD=Component|ID=3|LAYER=TOP|PATTERN=SOT23"),
          QStringLiteral("|RECORD=Text|COMPONENT=3|LAYER=TOPOVERLAY|TEXT=U5|DESIGNATOR=TRUE"),
          QStringLiteral("|RECORD=Text|COMPONENT=|LAYER=TOPOVERLAY|TEXT=C7|DESIGNATOR=TRUE"),
          QStringLiteral("|RECORD=Pad|COMPONENT=1|NAME=1|X=100mil|Y=200mil"),
          QString()};
}

QString Joined(const QStringList& lines, const QString& end) {
  QString text;
  for (const QString& line : lines) text += line + end;
  return text;
}

class ADWriteBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("board.PcbDoc"));
    Load().AdFilePaths[1] = path_;
    App().DecimalSign = QStringLiteral(",");
  }
  void Write(const QStringList& lines, const QString& end = QStringLiteral("\r\n"),
             TextEncoding encoding = TextEncoding::Utf8) {
    WriteBytes(path_, EncodeText(Joined(lines, end), encoding));
  }
  QByteArray Bytes() const { return ReadBytes(path_); }

  QTemporaryDir dir_;
  QString path_;
};

TEST(MmToMilText, WritesMilWithFourDecimalsAndADot) {
  const struct {
    const char* mm;
    const char* mil;
  } cases[] = {{"0.05", "1.9685mil"}, {"1.5", "59.0551mil"}, {"1,5", "59.0551mil"},
               {"2.54", "100mil"},    {"0", "0mil"},         {"abc", "0mil"}};
  for (const char* sign : {".", ","}) {
    App().DecimalSign = sign;
    for (const auto& c : cases) EXPECT_EQ(MmToMilText(c.mm), c.mil) << c.mm << " sign " << sign;
  }
}

TEST(SetRecordField, ReplacesTheFirstItemOfTheExactKeyOrAppends) {
  const struct {
    const char* line;
    const char* key;
    const char* item;
    const char* expected;
  } cases[] = {
      {"|A=1|HEIGHT=2mil|B=3", "HEIGHT=", "HEIGHT=9mil", "|A=1|HEIGHT=9mil|B=3"},
      {"|A=1|HEIGHT=2mil", "HEIGHT=", "HEIGHT=9mil", "|A=1|HEIGHT=9mil"},
      {"|A=1|B=3", "HEIGHT=", "HEIGHT=9mil", "|A=1|B=3|HEIGHT=9mil"},
      // Keys are compared case-sensitively.
      {"|A=1|height=2mil", "HEIGHT=", "HEIGHT=9mil", "|A=1|height=2mil|HEIGHT=9mil"},
      // The first item, before the first bar, is never a field.
      {"HEIGHT=2mil|A=1", "HEIGHT=", "HEIGHT=9mil", "HEIGHT=2mil|A=1|HEIGHT=9mil"},
      // Only the first of two items is replaced; a longer key with the same start is another.
      {"|HEIGHT=1|HEIGHT=2", "HEIGHT=", "HEIGHT=9", "|HEIGHT=9|HEIGHT=2"},
      {"|HEIGHTTOTAL=1|X=2", "HEIGHT=", "HEIGHT=9", "|HEIGHTTOTAL=1|X=2|HEIGHT=9"},
      {"|N=a  b|M=x", "M=", "M=y", "|N=a  b|M=y"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SetRecordField(c.line, c.key, c.item), c.expected) << c.line;
  const QString line = QStringLiteral("|A=1|NAME=abc|B=2");
  EXPECT_EQ(SetRecordFieldIfChanged(line, QStringLiteral("NAME="), QStringLiteral("abc")), line);
  EXPECT_EQ(SetRecordFieldIfChanged(line, QStringLiteral("NAME="), QStringLiteral("x")),
            QStringLiteral("|A=1|NAME=x|B=2"));
}

TEST(AddLineIndexOnce, FillsTheEmptySlotThenGrowsAndRefusesRepeats) {
  HandledLines handled;
  EXPECT_FALSE(AddLineIndexOnce(handled, 0));  // 0 marks the empty slot
  EXPECT_TRUE(AddLineIndexOnce(handled, 7));
  EXPECT_EQ(handled.lines, QList<int>({7}));
  EXPECT_FALSE(AddLineIndexOnce(handled, 7));
  EXPECT_TRUE(AddLineIndexOnce(handled, 3));
  EXPECT_EQ(handled.lines, QList<int>({7, 3}));
}

TEST_F(ADWriteBackTest, HeightGoesIntoTheRecordsOfTheListedDesignatorsOnly) {
  Write(BoardLines());
  const QStringList list = {QStringLiteral("R1"), QStringLiteral("U5"), QStringLiteral("C7")};
  EXPECT_EQ(ModifyADHeight(QStringLiteral("1.5"), list, 1), 2);
  QStringList expected = BoardLines();
  expected[2].replace(QStringLiteral("|HEIGHT=20mil"), QStringLiteral("|HEIGHT=59.0551mil"));
  expected[6] += QStringLiteral("|HEIGHT=59.0551mil");
  EXPECT_EQ(Bytes(), Joined(expected, QStringLiteral("\r\n")).toUtf8());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();

  // The total height under its configured name, upper-cased as the field's key.
  EXPECT_EQ(ModifyADHeight(QStringLiteral("2,54"), {QStringLiteral("r1")}, 1,
                           QStringLiteral("ComponentHeightTotal")),
            1);
  expected[2].replace(QStringLiteral("COMPONENTHEIGHTTOTAL=20mil"),
                      QStringLiteral("COMPONENTHEIGHTTOTAL=100mil"));
  EXPECT_EQ(Bytes(), Joined(expected, QStringLiteral("\r\n")).toUtf8());
}

TEST_F(ADWriteBackTest, AKeyInAnotherCaseIsLeftAndTheFieldAppended) {
  Write(BoardLines());
  EXPECT_EQ(ModifyADHeight(QStringLiteral("0.05"), {QStringLiteral("DD1")}, 1), 1);
  QStringList expected = BoardLines();
  expected[5] += QStringLiteral("|HEIGHT=1.9685mil");
  EXPECT_EQ(Bytes(), Joined(expected, QStringLiteral("\r\n")).toUtf8());
}

TEST_F(ADWriteBackTest, AttributeWrittenTwiceWithTheSameValueStillSucceeds) {
  Write(BoardLines());
  const QString name = QStringLiteral("ComponentModelName");
  EXPECT_EQ(ModifyADAttribute(name, QStringLiteral("Модель  R0805"), {QStringLiteral("R1")}, 1), 1);
  const QByteArray once = Bytes();
  QStringList expected = BoardLines();
  expected[2] += QStringLiteral("|COMPONENTMODELNAME=Модель  R0805");
  EXPECT_EQ(once, Joined(expected, QStringLiteral("\r\n")).toUtf8());
  EXPECT_EQ(ModifyADAttribute(name, QStringLiteral("Модель  R0805"), {QStringLiteral("R1")}, 1), 1);
  EXPECT_EQ(Bytes(), once);
  // An empty name is written too.
  EXPECT_EQ(ModifyADAttribute(name, QString(), {QStringLiteral("R1")}, 1), 1);
  expected[2].replace(QStringLiteral("=Модель  R0805"), QStringLiteral("="));
  EXPECT_EQ(Bytes(), Joined(expected, QStringLiteral("\r\n")).toUtf8());
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(ADWriteBackTest, KeepsEveryOtherByteInBothEncodingsAndLineEnds) {
  const struct {
    TextEncoding encoding;
    const char* end;
  } cases[] = {{TextEncoding::Utf8, "\r\n"},
               {TextEncoding::Utf8, "\n"},
               {TextEncoding::Windows1251, "\r\n"},
               {TextEncoding::Windows1251, "\n"}};
  for (const auto& c : cases) {
    // A last line without an end, and a stray lone CR inside, stay as they are.
    QStringList lines = BoardLines();
    lines.removeLast();
    lines[4] += QStringLiteral("\r|RECORD=Fill|LAYER=TOP");
    const QString original = Joined(lines, c.end).chopped(QString(c.end).size());
    WriteBytes(path_, EncodeText(original, c.encoding));
    ASSERT_EQ(ModifyADAttribute(QStringLiteral("ComponentModelName"), QStringLiteral("Корпус"),
                                {QStringLiteral("DD1")}, 1),
              1);
    QString expected = original;
    expected.replace(QStringLiteral("height=5mil"),
                     QStringLiteral("height=5mil|COMPONENTMODELNAME=Корпус"));
    EXPECT_EQ(Bytes(), EncodeText(expected, c.encoding)) << c.end;
  }
}

TEST_F(ADWriteBackTest, FileStaysAndTheUserLearnsWhichWhenItCannotBeChanged) {
  // A value the Windows-1251 file cannot hold.
  Write(BoardLines(), QStringLiteral("\r\n"), TextEncoding::Windows1251);
  const QByteArray before = Bytes();
  EXPECT_EQ(ModifyADAttribute(QStringLiteral("ComponentModelName"), QStringLiteral("模型"),
                              {QStringLiteral("R1")}, 1),
            0);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(ShownMessages(), QStringList({MessageText(ADFileNotEncodableMessage(path_))}));

  // A missing file.
  Doubles().messages->shown.clear();
  Load().AdFilePaths[0] = dir_.filePath(QStringLiteral("missing.PcbDoc"));
  EXPECT_EQ(ModifyADHeight(QStringLiteral("1"), {QStringLiteral("R1")}, 0), 0);
  EXPECT_EQ(ShownMessages(),
            QStringList({MessageText(ADFileNotReadMessage(Load().AdFilePaths[0]))}));

  // The file itself write-protected: the system's reason in Russian, not Qt's "Existing file ...
  // is not writable".
  {
    Doubles().messages->shown.clear();
    const UnwritableFile protectedFile(path_);
    if (protectedFile.Locked()) {
      EXPECT_EQ(ModifyADHeight(QStringLiteral("1"), {QStringLiteral("R1")}, 1), 0);
      EXPECT_EQ(ShownMessages(),
                QStringList({MessageText(ADFileNotWrittenMessage(path_, protectedFile.Reason()))}));
    }
  }
  EXPECT_EQ(Bytes(), before);

  // A folder nothing can be written into.
  Doubles().messages->shown.clear();
  UnwritableFolder locked(dir_.path());
  if (!locked.Locked()) GTEST_SKIP() << "no way to make a folder unwritable here";
  EXPECT_EQ(ModifyADHeight(QStringLiteral("1"), {QStringLiteral("R1")}, 1), 0);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(ShownMessages(),
            QStringList({MessageText(ADFileNotWrittenMessage(path_, locked.Reason()))}));
}

TEST_F(ADWriteBackTest, AValueOrNameThatWouldAddFieldsOrRecordsIsRefusedAndNothingWritten) {
  Write(BoardLines());
  const QByteArray before = Bytes();
  const QStringList r1 = {QStringLiteral("R1")};
  const QString model = QStringLiteral("ComponentModelName");
  const auto value = [&](const QString& v) { return ADValueRefusedMessage(path_, v); };
  const auto name = [&](const QString& n) { return ADNameRefusedMessage(path_, n); };
  const struct {
    std::function<int()> write;
    QString refusal;
  } cases[] = {
      {[&] { return ModifyADAttribute(model, QStringLiteral("R0805|HEIGHT=0mil"), r1, 1); },
       value(QStringLiteral("R0805|HEIGHT=0mil"))},
      {[&] {
         return ModifyADAttribute(model, QStringLiteral("R0805\r\n|RECORD=Via|X=0mil"), r1, 1);
       },
       value(QStringLiteral("R0805\r\n|RECORD=Via|X=0mil"))},
      {[&] { return ModifyADAttribute(model, QStringLiteral("A\nB"), r1, 1); },
       value(QStringLiteral("A\nB"))},
      {[&] { return ModifyADAttribute(model, QStringLiteral("A\rB"), r1, 1); },
       value(QStringLiteral("A\rB"))},
      // The field's name comes from a setting and is written too; with "=" in it the item would
      // never be found again, and every write would add another.
      {[&] { return ModifyADAttribute(QStringLiteral("Model|X"), QStringLiteral("A"), r1, 1); },
       name(QStringLiteral("Model|X"))},
      {[&] { return ModifyADAttribute(QStringLiteral("A=B"), QStringLiteral("v"), r1, 1); },
       name(QStringLiteral("A=B"))},
      {[&] { return ModifyADHeight(QStringLiteral("1"), r1, 1, QStringLiteral("Total\nH")); },
       name(QStringLiteral("Total\nH"))},
      {[&] { return ModifyADHeight(QStringLiteral("1"), r1, 1, QStringLiteral("Total=H")); },
       name(QStringLiteral("Total=H"))},
  };
  for (const auto& c : cases) {
    Doubles().messages->shown.clear();
    EXPECT_EQ(c.write(), 0) << c.refusal.toStdString();
    EXPECT_EQ(Bytes(), before) << c.refusal.toStdString();
    EXPECT_EQ(ShownMessages(), QStringList({MessageText(c.refusal)}));
  }
  // Line ends are named, so that the message shows where they stand.
  EXPECT_EQ(ADValueRefusedMessage(path_, QStringLiteral("A\r\nB|C")),
            QStringLiteral("Значение 'A<CR><LF>B|C' содержит знак, недопустимый в файле Altium "
                           "(|, CR или LF)\r\n") +
                QDir::toNativeSeparators(path_) + QStringLiteral("\r\nФайл не изменен."));
  EXPECT_EQ(ADNameRefusedMessage(path_, QStringLiteral("A=B\n")),
            QStringLiteral("Имя атрибута 'A=B<LF>' содержит знак, недопустимый в файле Altium "
                           "(=, |, CR или LF)\r\n") +
                QDir::toNativeSeparators(path_) + QStringLiteral("\r\nФайл не изменен."));
}

TEST_F(ADWriteBackTest, RefusesAFileWithoutTheHeaderAndWritesNothingWithoutRecords) {
  QStringList lines = BoardLines();
  lines[0] = QStringLiteral("|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=6.00");
  Write(lines);
  const QByteArray before = Bytes();
  EXPECT_EQ(ModifyADHeight(QStringLiteral("1"), {QStringLiteral("R1")}, 1), 0);
  // The refusal names the file it refused.
  EXPECT_EQ(ShownMessages(), QStringList({QString::fromUtf16(kADNotAsciiFileMessage) + "\r\n" +
                                          QDir::toNativeSeparators(path_)}));
  EXPECT_EQ(Bytes(), before);

  Doubles().messages->shown.clear();
  Write(BoardLines());
  const QByteArray good = Bytes();
  EXPECT_EQ(ModifyADAttribute(QStringLiteral("X"), QStringLiteral("1"),
                              {QStringLiteral("R2"), QStringLiteral("C7")}, 1),
            0);
  EXPECT_EQ(Bytes(), good);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(ADWriteBackTest, CountsRecordsCarryingTheFieldAndReportsMismatches) {
  QStringList lines = BoardLines();
  lines[1] += QStringLiteral("|COMPONENTMODELNAME=A");
  lines[6] += QStringLiteral("|componentmodelname=a");
  Write(lines);
  const QString key = QStringLiteral("COMPONENTMODELNAME=");
  const QStringList all = {QStringLiteral("R10"), QStringLiteral("R1"), QStringLiteral("U5")};
  EXPECT_EQ(CountADComponentsWithField(QStringLiteral("A"), all, key, 1), 2);
  EXPECT_EQ(CountADComponentsWithField(QStringLiteral("A"), {QStringLiteral("R1")}, key, 1), 0);

  const QString fewer = QStringLiteral("fewer"), more = QStringLiteral("more");
  const ADComponentSet set{all, {}};
  EXPECT_EQ(VerifyADField(QStringLiteral("A"), set, key, 1, 3, fewer, more), 3);
  EXPECT_EQ(VerifyADField(QStringLiteral("A"), set, key, 1, 1, fewer, more), 1);
  EXPECT_EQ(VerifyADField(QStringLiteral("A"), set, key, 1, 2, fewer, more), 2);
  EXPECT_EQ(VerifyADField(QStringLiteral("B"), set, key, 1, 2, fewer, more), 0);
  EXPECT_EQ(ShownMessages(), QStringList({fewer, more}));
}

// A Windows-1251 file, as Altium writes one: 330Ω is named only in the UTF-8 item of its record
// (its code page has no Ω), 10kΩ only by the code points of its designator text; the model name
// of 330Ω stands in both the file's code page and, where Altium reads it from, in UTF-8.
TEST_F(ADWriteBackTest, ComponentsNamedInUtf8OrByCodePointsAreWrittenAndUtf8ItemsStayUtf8) {
  const auto cp1251 = [](const char* utf8) { return EncodeWindows1251(QString::fromUtf8(utf8)); };
  const auto file = [&](const char* model, const char* height) {
    QByteArray b = kHeader.toLatin1();
    b += "\r\n|RECORD=Component|ID=7|LAYER=TOP|SOURCEDESIGNATOR=330?|"
         "%UTF8%SOURCEDESIGNATOR=330Ω|COMMENT=";
    b += cp1251("Резистор");
    b += "|COMPONENTMODELNAME=";
    b += cp1251(model);
    b += "|%UTF8%COMPONENTMODELNAME=";
    b += model;
    b += "\r\n|RECORD=Component|ID=8|LAYER=TOP|PATTERN=R0805";
    b += height;
    b += "\r\n|RECORD=Text|COMPONENT=8|LAYER=TOPOVERLAY|WIDESTRING=49,48,107,937|DESIGNATOR=TRUE"
         "\r\n";
    return b;
  };
  WriteBytes(path_, file("Старая", ""));
  ASSERT_EQ(DecodeText(Bytes()).encoding, TextEncoding::Windows1251);
  EXPECT_EQ(ModifyADAttribute(QStringLiteral("ComponentModelName"), QStringLiteral("Новая"),
                              {QStringLiteral("330ω")}, 1),
            1);
  EXPECT_EQ(ModifyADHeight(QStringLiteral("1"), {QStringLiteral("10KΩ")}, 1), 1);
  EXPECT_EQ(Bytes(), file("Новая", "|HEIGHT=39.3701mil"));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
}

// The five components of the real board named only in "%UTF8%SOURCEDESIGNATOR=" items and by the
// code points of their designator texts (two share 5.1kΩ) reached by designator: by the height
// and attribute writers, which write nothing else, and by a move.
TEST_F(ADWriteBackTest, EveryWriterReachesTheRealBoardsComponentsNamedInUtf8OrByCodePoints) {
  const QString real = RealDataDir();
  if (real.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
  const QByteArray original = ReadBytes(real + QStringLiteral("/PCB1.pcbdoc"));
  ASSERT_FALSE(original.isEmpty());
  // The record line of a component identifier, without its line end.
  const auto record = [](const QByteArray& bytes, const char* id) {
    const qsizetype at = bytes.indexOf(QByteArray("|RECORD=Component|ID=") + id + '|');
    qsizetype end = at;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    return bytes.mid(at, end - at);
  };
  const struct {
    const char* refDes;
    QList<const char*> ids;
    const char *x, *movedX;  // of the first record, in mil
  } cases[] = {{"10kΩ", {"32"}, "4095", "4105"},
               {"330Ω", {"23"}, "4095", "4105"},
               {"all-330Ω", {"31"}, "4465", "4475"},
               {"5.1kΩ", {"49", "50"}, "4155", "4165"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refDes);
    const QStringList refDes = {QString::fromUtf8(c.refDes)};
    WriteBytes(path_, original);
    EXPECT_EQ(ModifyADHeight(QStringLiteral("1.5"), refDes, 1), c.ids.size());
    EXPECT_EQ(ModifyADAttribute(QStringLiteral("ComponentModelName"), QStringLiteral("R-10kΩ.step"),
                                refDes, 1),
              c.ids.size());
    QByteArray expected = original;
    for (const char* id : c.ids)
      expected.replace(record(original, id),
                       record(original, id) + "|HEIGHT=59.0551mil|COMPONENTMODELNAME=R-10kΩ.step");
    EXPECT_EQ(Bytes(), expected);

    // A component known only by its designator moves by it: the first of its records.
    WriteBytes(path_, original);
    BoardModel board;
    auto comp = std::make_shared<clsComponentPCB>();
    comp->RefDes = refDes[0];
    comp->MoveX = 0.254;  // 10 mil
    comp->ModelDisplacement = true;
    board.CompsTop = {comp};
    EXPECT_EQ(ModifyADFile(path_, board, false, 1, nullptr, nullptr, nullptr), 1);
    QByteArray movedRecord = record(original, c.ids[0]);
    movedRecord.replace(QByteArray("|X=") + c.x + "mil|", QByteArray("|X=") + c.movedX + "mil|");
    EXPECT_EQ(record(Bytes(), c.ids[0]), movedRecord);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  }
}

// The disk fills up while the new content is written (a file-size limit at the old file's size):
// the demo board must stay whole, and the user must learn which file was not written and why.
TEST_F(ADWriteBackTest, AWriteTheDiskCannotHoldLeavesTheBoardWholeAndSaysSo) {
  const QByteArray demo = ReadBytes(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"));
  ASSERT_FALSE(demo.isEmpty());
  WriteBytes(path_, demo);
  {
    FileSizeLimit limit(demo.size());
    EXPECT_EQ(ModifyADHeight(QStringLiteral("10"), {QStringLiteral("U1")}, 1), 0);
  }
  EXPECT_EQ(Bytes(), demo);
  EXPECT_EQ(FolderEntries(dir_.path()), QStringList{QStringLiteral("board.PcbDoc")});
  // The system's reason on its own line, between the file and what became of it.
  EXPECT_EQ(
      ShownMessages(),
      QStringList({MessageText(QStringLiteral("Не удалось записать файл\r\n") +
                               QDir::toNativeSeparators(path_) + QStringLiteral("\r\n") +
                               SystemReason(EFBIG) + QStringLiteral("\r\nФайл не изменен."))}));

  // The same for putting back the content from before a pair of writes.
  Doubles().messages->shown.clear();
  const ADFileUndo undo(1);
  ASSERT_EQ(ModifyADHeight(QStringLiteral("0"), {QStringLiteral("U1")}, 1), 1);
  const QByteArray written = Bytes();
  ASSERT_LT(written.size(), demo.size());  // "69mil" became "0mil"
  {
    FileSizeLimit limit(written.size());
    EXPECT_FALSE(undo.Restore());
  }
  EXPECT_EQ(Bytes(), written);
  EXPECT_EQ(FolderEntries(dir_.path()), QStringList{QStringLiteral("board.PcbDoc")});
  EXPECT_EQ(ShownMessages(),
            QStringList({MessageText(ADFileNotWrittenMessage(path_, SystemReason(EFBIG)))}));
}

TEST_F(ADWriteBackTest, UndoPutsBackTheContentBeforeAPairOfWrites) {
  Write(BoardLines());
  const QByteArray before = Bytes();
  const ADFileUndo undo(1);
  ASSERT_EQ(ModifyADHeight(QStringLiteral("3"), {QStringLiteral("R1")}, 1), 1);
  ASSERT_NE(Bytes(), before);
  EXPECT_TRUE(undo.Restore());
  EXPECT_EQ(Bytes(), before);
}

}  // namespace
