// The DBX records as byte buffers and the stand-in P-CAD PCB that answers the DBX calls: its
// window, files and library, its conversation rules, its design state, journal and design file.

#include "platform/cad_standin/pcad_standin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "platform/dbx.h"
#include "platform/standin_session.h"

namespace {

TEST(DbxRecords, ItemSubRecordsLieWhereEachVersionPutsThem) {
  using S = DbxItemRecord::Sub;
  struct Case {
    S sub;
    int at16, at18;
  };
  const Case cases[] = {{S::Kind, 0, 0},       {S::Arc, 4, 4},           {S::Line, 5704, 6104},
                        {S::Pad, 6020, 6420},  {S::Polygon, 7616, 8016}, {S::Pour, 7700, 8100},
                        {S::Text, 8956, 9356}, {S::Via, 9492, 9892}};
  for (const Case& c : cases) {
    EXPECT_EQ(DbxItemRecord::SubOffset(c.sub, kDbxVersion16), c.at16);
    EXPECT_EQ(DbxItemRecord::SubOffset(c.sub, kDbxVersion18), c.at18);
  }
  EXPECT_EQ(DbxItemRecord(kDbxVersion16).Size(), 10060);
  EXPECT_EQ(DbxItemRecord(kDbxVersion18).Size(), 10460);
  // The via's Y of the 18000 layout: 9892 + 12, little-endian.
  DbxItemRecord item(kDbxVersion18);
  item.Put(S::Via, DbxItemRecord::kViaY, 0x01020304);
  EXPECT_EQ(item.Bytes().mid(9904, 4), QByteArray("\x04\x03\x02\x01", 4));
  EXPECT_EQ(item.Get(S::Via, DbxItemRecord::kViaY), 0x01020304);
  EXPECT_EQ(DbxAttributeRecord().Size(), 1212);
  EXPECT_EQ(DbxComponentRecord().Size(), 932);
  EXPECT_EQ(DbxDesignInfoRecord().Size(), 856);
  EXPECT_EQ(DbxPadRecord().Size(), 484);
  EXPECT_EQ(DbxShapeRecord().Size(), 44);
}

TEST(DbxRecords, TextFieldsArePaddedWithBlanksCutAndWindows1251) {
  DbxNetRecord net;
  net.SetText(DbxNetRecord::kName, DbxNetRecord::kNameLength, QStringLiteral("Цепь"));
  const QByteArray field = net.Bytes().mid(4, 100);
  EXPECT_EQ(field.left(4), QByteArray("\xD6\xE5\xEF\xFC"));
  EXPECT_EQ(field.mid(4), QByteArray(96, ' '));
  EXPECT_EQ(net.Name(), QStringLiteral("Цепь"));
  // Longer text is cut at the field; reading stops at the first NUL and trims blanks.
  net.SetText(DbxNetRecord::kName, DbxNetRecord::kNameLength, QString(120, QLatin1Char('N')));
  EXPECT_EQ(net.Name(), QString(100, QLatin1Char('N')));
  EXPECT_EQ(net.Long(104), 0);
  net.Bytes().replace(4, 8, QByteArray("  ab \0cd", 8));
  EXPECT_EQ(net.Text(4, 8), QStringLiteral("ab"));
  EXPECT_EQ(TrimAtNull(QStringLiteral(" x y ") + QChar(0) + QStringLiteral("z")), "x y");
  EXPECT_EQ(TrimAtNull(QStringLiteral("  plain ")), "plain");
}

// A design with two components, one attribute walk to test and a net.
PcadDesign SmallDesign(const QString& path) {
  PcadDesign d;
  d.path = path;
  d.attributes.push_back({QStringLiteral("PlateDensity"), QStringLiteral("1,85")});
  d.nets.push_back({7, QStringLiteral("GND")});
  PcadComponent r1;
  r1.refDes = QStringLiteral("R1");
  r1.refX = 1000000;
  r1.refY = 2000000;
  r1.x1 = 900000;
  r1.y1 = 1900000;
  r1.x2 = 1200000;
  r1.y2 = 2100000;
  r1.attributes = {{QStringLiteral("A"), QStringLiteral("1")},
                   {QStringLiteral("B"), QStringLiteral("2")},
                   {QStringLiteral("C"), QStringLiteral("3")}};
  r1.pads = {{1, 1000000, 2000000, 0, 0, 1}, {1, 1100000, 2000000, 0, 0, 2}};
  PcadComponent c2 = r1;
  c2.refDes = QStringLiteral("C2");
  c2.flip = 1;
  for (PcadPad& p : c2.pads) p.flip = 1;
  c2.attributes.clear();
  d.components = {r1, c2};
  return d;
}

class PcadStandinTest : public ::testing::Test {
 protected:
  void TearDown() override { StandinPcad::StopAll(); }
  std::shared_ptr<StandinPcad> StartWith(int year, const PcadDesign& d) {
    auto pcad = StandinPcad::Start(year, QString(), dir.path());
    pcad->SwapDesign(d);
    return pcad;
  }
  QTemporaryDir dir;
};

TEST_F(PcadStandinTest, AnInstancePublishesItsWindowAndFilesAndItsLibraryLoadsByStamp) {
  auto pcad = StandinPcad::Start(2004, dir.filePath("board.pcb"), dir.path());
  EXPECT_EQ(pcad->Version(), kDbxVersion18);
  EXPECT_EQ(StandinPcad(2001).Version(), kDbxVersion16);
  EXPECT_EQ(pcad->WindowTitle(), "P-CAD 2004 PCB - board.pcb");
  PublishedWindowTable& table = *Doubles().windows;
  ASSERT_EQ(table.windows.size(), 1);
  EXPECT_EQ(table.windows[0].title, pcad->WindowTitle());
  EXPECT_EQ(table.windows[0].exePath, pcad->ExePath());
  EXPECT_TRUE(pcad->ExePath().endsWith("/pcb.exe"));
  EXPECT_TRUE(QFile::exists(pcad->ExePath()));
  EXPECT_TRUE(QFile::exists(pcad->LibraryPath()));

  StandinLibraryLoader& loader = *Doubles().libraries;
  const qint32 handle = loader.LoadLibrary(pcad->LibraryPath());
  EXPECT_GE(handle, 32);
  EXPECT_EQ(loader.DbxEntryPoints(handle), pcad.get());
  // A second instance has its own folder and library.
  auto other = StandinPcad::Start(2002, QString(), dir.path());
  EXPECT_NE(other->Folder(), pcad->Folder());
  EXPECT_EQ(loader.DbxEntryPoints(loader.LoadLibrary(other->LibraryPath())), other.get());
  EXPECT_EQ(other->WindowTitle(), "P-CAD 2002 PCB - Untitled1.pcb");

  // Missing file, a file without the stamp, a library whose server stopped.
  EXPECT_EQ(loader.LoadLibrary(dir.filePath("none.dll")), StandinLibraryLoader::kFileNotFound);
  QFile foreign(dir.filePath("foreign.dll"));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("MZ\x90");
  foreign.close();
  EXPECT_EQ(loader.LoadLibrary(foreign.fileName()), StandinLibraryLoader::kBadFormat);
  pcad->Stop();
  EXPECT_EQ(table.windows.size(), 1);
  // A library loaded before stays loaded; the stopped server refuses its calls.
  DbxConversation conv;
  ASSERT_EQ(loader.DbxEntryPoints(handle), pcad.get());
  EXPECT_EQ(loader.DbxEntryPoints(handle)->TOpenDesign(0, kDbxVersion18, "pcb", conv),
            DbxCode::ConnectionError);
  EXPECT_EQ(loader.LoadLibrary(pcad->LibraryPath()), StandinLibraryLoader::kBadFormat);
  EXPECT_TRUE(loader.FreeLibrary(handle));
  EXPECT_FALSE(loader.FreeLibrary(handle));
  // The next instance takes the stopped one's folder with a library of its own.
  auto next = StandinPcad::Start(2006, QString(), dir.path());
  EXPECT_EQ(next->Folder(), pcad->Folder());
  EXPECT_EQ(loader.DbxEntryPoints(loader.LoadLibrary(next->LibraryPath())), next.get());
  // A design put in its place renames the window.
  PcadDesign swapped;
  swapped.path = dir.filePath("other.pcb");
  next->SwapDesign(swapped);
  EXPECT_EQ(table.windows.last().title, "P-CAD 2006 PCB - other.pcb");
}

TEST_F(PcadStandinTest, CallsOutsideAConversationAWrongVersionAndScriptedFailuresAreRefused) {
  auto pcad = StartWith(2006, SmallDesign(dir.filePath("a.pcb")));
  DbxConversation conv;
  DbxComponentRecord comp;
  EXPECT_EQ(pcad->TGetCompByRefDes(conv, "R1", comp), DbxCode::InvalidConvHandle);
  EXPECT_EQ(pcad->TOpenDesign(0, kDbxVersion16, "pcb", conv), DbxCode::VersionIncompatible);
  EXPECT_FALSE(pcad->ConversationOpen());
  ASSERT_EQ(pcad->TOpenDesign(0, kDbxVersion18, "pcb", conv), 0);
  DbxConversation second;
  EXPECT_EQ(pcad->TOpenDesign(0, kDbxVersion18, "pcb", second), DbxCode::AlreadyConnected);
  EXPECT_EQ(pcad->TGetCompByRefDes(second, "R1", comp), DbxCode::InvalidConvHandle);
  // Designators are found whatever their case; unknown ones are refused.
  EXPECT_EQ(pcad->TGetCompByRefDes(conv, "r1", comp), 0);
  EXPECT_EQ(comp.RefDes(), "R1");
  EXPECT_EQ(comp.Long(DbxComponentRecord::kRefX), 1000000);
  EXPECT_EQ(pcad->TGetCompByRefDes(conv, "R9", comp), DbxCode::ComponentNotFound);
  // An item record of the other layout is refused.
  DbxItemRecord old(kDbxVersion16);
  EXPECT_EQ(pcad->TGetFirstLayerItem(conv, 1, old), DbxCode::VersionIncompatible);
  pcad->FailNext("TGetCompByRefDes:C2", DbxCode::ConnectionError);
  EXPECT_EQ(pcad->TGetCompByRefDes(conv, "R1", comp), 0);
  EXPECT_EQ(pcad->TGetCompByRefDes(conv, "C2", comp), DbxCode::ConnectionError);
  EXPECT_EQ(pcad->TGetCompByRefDes(conv, "C2", comp), 0);
  pcad->FailNext("TCloseDesign", DbxCode::ConnectionError);
  EXPECT_EQ(pcad->TCloseDesign(conv, 0), DbxCode::ConnectionError);
  EXPECT_EQ(pcad->TCloseDesign(conv, 0), 0);
  EXPECT_FALSE(pcad->ConversationOpen());
  EXPECT_EQ(pcad->JournalTexts().first(), "TGetCompByRefDes(R1) = 32101");
  EXPECT_EQ(pcad->JournalTexts().last(), "TCloseDesign(0) = 0");
  pcad->Stop();
  EXPECT_EQ(pcad->TOpenDesign(0, kDbxVersion18, "pcb", conv), DbxCode::ConnectionError);
}

TEST_F(PcadStandinTest, AnAttributeWalkGoesOnAfterItsCurrentAttributeIsDeleted) {
  auto pcad = StartWith(2006, SmallDesign(dir.filePath("a.pcb")));
  DbxConversation conv;
  ASSERT_EQ(pcad->TOpenDesign(0, kDbxVersion18, "pcb", conv), 0);
  DbxAttributeRecord a;
  QStringList seen;
  qint32 status = pcad->TGetFirstCompAttribute(conv, "R1", a);
  while (status == 0) {
    seen.push_back(a.Name());
    if (a.Name() == "B") {
      EXPECT_EQ(pcad->TDeleteCompAttribute(conv, "R1", a), 0);
    }
    status = pcad->TGetNextCompAttribute(conv, a);
  }
  EXPECT_EQ(seen, QStringList({"A", "B", "C"}));
  EXPECT_EQ(status, DbxCode::NoMoreItems);
  EXPECT_FALSE(pcad->ComponentAttribute("R1", "B"));
  EXPECT_TRUE(pcad->Design().modified);
  // A write whose record still carries what P-CAD put in at 1204 is refused.
  ASSERT_EQ(pcad->TGetFirstCompAttribute(conv, "R1", a), 0);
  a.SetValue("9");
  EXPECT_EQ(pcad->TModifyCompAttribute(conv, "R1", a), DbxCode::BadInput);
  a.SetLong(DbxAttributeRecord::kReserved, 0);
  EXPECT_EQ(pcad->TModifyCompAttribute(conv, "R1", a), 0);
  EXPECT_EQ(pcad->ComponentAttribute("R1", "a"), "9");
  EXPECT_EQ(pcad->TAddCompAttribute(conv, "R1", a), DbxCode::DuplicateAttribute);
}

TEST_F(PcadStandinTest, MovesStayInTheWorkspaceAndAFlippedComponentTurnsAsSeenFromTheBottom) {
  PcadDesign d = SmallDesign(dir.filePath("a.pcb"));
  PcadItem arc;
  arc.id = 5;
  arc.kind = DbxItem::Arc;
  arc.layer = 7;
  arc.centerX = 1100000;
  arc.centerY = 2000000;
  arc.radius = 50000;
  arc.startAngle = 0;
  arc.endAngle = 900;
  d.components[1].items = {arc};
  auto pcad = StartWith(2006, d);
  DbxConversation conv;
  ASSERT_EQ(pcad->TOpenDesign(0, kDbxVersion18, "pcb", conv), 0);
  DbxComponentRecord comp;
  ASSERT_EQ(pcad->TGetCompByRefDes(conv, "R1", comp), 0);
  EXPECT_EQ(pcad->TMoveComponent(conv, -950000, 0, comp), DbxCode::ItemOutsideWorkspace);
  EXPECT_EQ(pcad->Component("R1")->refX, 1000000);
  EXPECT_FALSE(pcad->Design().modified);
  ASSERT_EQ(pcad->TMoveComponent(conv, 500000, -100000, comp), 0);
  EXPECT_EQ(comp.Long(DbxComponentRecord::kRefX), 1500000);
  EXPECT_EQ(pcad->Component("R1")->pads[1].x, 1600000);
  EXPECT_EQ(pcad->Component("R1")->y1, 1800000);
  qint32 cx = 1500000, cy = 1900000;
  ASSERT_EQ(pcad->TRotateComponent(conv, 900, cx, cy, comp), 0);
  EXPECT_EQ(pcad->Component("R1")->rotation, 900);
  EXPECT_EQ(pcad->Component("R1")->pads[1].x, 1500000);
  EXPECT_EQ(pcad->Component("R1")->pads[1].y, 2000000);
  EXPECT_EQ(pcad->Component("R1")->pads[1].rotation, 900);
  // The flipped component's rotation is seen from the bottom: a turn by -90 degrees adds -90 to
  // it and to its pads' rotations (counted the same way), and turns its pads and items by +90 as
  // seen from the top, arcs with their angles.
  ASSERT_EQ(pcad->TGetCompByRefDes(conv, "C2", comp), 0);
  cx = 1000000;
  cy = 2000000;
  ASSERT_EQ(pcad->TRotateComponent(conv, -900, cx, cy, comp), 0);
  const PcadComponent& c2 = *pcad->Component("C2");
  EXPECT_EQ(c2.rotation, 2700);
  EXPECT_EQ(c2.pads[1].x, 1000000);
  EXPECT_EQ(c2.pads[1].y, 2100000);
  EXPECT_EQ(c2.pads[1].rotation, 2700);
  EXPECT_EQ(c2.items[0].centerX, 1000000);
  EXPECT_EQ(c2.items[0].centerY, 2100000);
  EXPECT_EQ(c2.items[0].startAngle, 900);
  EXPECT_EQ(c2.items[0].endAngle, 1800);
  EXPECT_TRUE(pcad->Design().modified);
}

TEST_F(PcadStandinTest, SavingWritesTheDesignFileCountsAndClearsTheModifiedFlag) {
  const QString path = dir.filePath("Плата 1.pcb");
  auto pcad = StartWith(2002, SmallDesign(path));
  pcad->EditDesign().modified = true;
  pcad->EditDesign().items.push_back(PcadItem{});
  PcadItem& poly = pcad->EditDesign().items.last();
  poly.id = 40;
  poly.kind = DbxItem::Polygon;
  poly.layer = DbxLayer::TopCopper;
  poly.points = {{1, 2}, {3, 4}, {5, 6}};
  pcad->EditDesign().components[0].attributes[0].value = QStringLiteral("таб\tи\nстрока");
  DbxConversation conv;
  ASSERT_EQ(pcad->TOpenDesign(0, kDbxVersion16, "pcb", conv), 0);
  ASSERT_EQ(pcad->TSaveDesign(conv), 0);
  EXPECT_FALSE(pcad->Design().modified);
  EXPECT_EQ(pcad->Design().saveCount, 1);
  ASSERT_EQ(pcad->TSaveDesign(conv), 0);
  const std::optional<PcadDesign> read = ReadPcadDesignFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->saveCount, 2);
  EXPECT_EQ(read->attributes.size(), 1);
  EXPECT_EQ(read->attributes[0].value, "1,85");
  ASSERT_EQ(read->components.size(), 2);
  EXPECT_EQ(read->components[0].attributes[0].value, QStringLiteral("таб\tи\nстрока"));
  EXPECT_EQ(read->components[1].flip, 1);
  EXPECT_EQ(read->components[0].pads[1].number, 2);
  ASSERT_EQ(read->items.size(), 1);
  EXPECT_EQ(read->items[0].points, (QVector<PcadPoint>{{1, 2}, {3, 4}, {5, 6}}));
  // The points of the polygon come one by one through the point walk.
  DbxPointRecord p;
  ASSERT_EQ(pcad->TGetFirstPolyPoint(conv, 40, p), 0);
  ASSERT_EQ(pcad->TGetNextPolyPoint(conv, p), 0);
  EXPECT_EQ(p.Long(DbxPointRecord::kX), 3);
  // A never-saved design cannot be saved.
  PcadDesign untitled;
  untitled.path = "Untitled3.pcb";
  pcad->SwapDesign(untitled);
  EXPECT_EQ(pcad->TSaveDesign(conv), DbxCode::UnableToOpenFile);
  EXPECT_EQ(pcad->Design().saveCount, 0);
}

TEST_F(PcadStandinTest, TheDesignPathFieldHoldsNinetyNineCharacters) {
  const QString longPath = QStringLiteral("/") + QString(120, QLatin1Char('d')) + ".pcb";
  auto pcad = StartWith(2006, SmallDesign(longPath));
  DbxConversation conv;
  ASSERT_EQ(pcad->TOpenDesign(0, kDbxVersion18, "pcb", conv), 0);
  DbxDesignInfoRecord info;
  ASSERT_EQ(pcad->TGetDesignInfo(conv, info), 0);
  EXPECT_EQ(info.Path(), longPath.left(99));
}

TEST_F(PcadStandinTest, TheSessionFileStartsOneInstancePerPcadLine) {
  const QString design = dir.filePath("board 1.pcb");
  ASSERT_TRUE(WritePcadDesignFile(SmallDesign(design), design));
  QFile session(StandinSessionPath(dir.path()));
  ASSERT_TRUE(session.open(QIODevice::WriteOnly));
  session.write(("pcad 2001 " + design + "\npcad 1999 /x.pcb\npcad 2006\n").toUtf8());
  session.close();
  RegisterPcadStandinStarter();
  EXPECT_EQ(StartStandinsFromSession(dir.path()), 3);
  RegisterStandinStarter("pcad", {});
  // The year 1999 starts nothing; a line without a design gives a never-saved one.
  const QVector<std::shared_ptr<StandinPcad>> running = StandinPcad::Running();
  ASSERT_EQ(running.size(), 2);
  EXPECT_EQ(running[0]->WindowTitle(), "P-CAD 2001 PCB - board 1.pcb");
  EXPECT_EQ(running[0]->Design().components.size(), 2);
  EXPECT_TRUE(running[0]->Component("C2"));
  EXPECT_EQ(running[1]->WindowTitle(), "P-CAD 2006 PCB - Untitled1.pcb");
  EXPECT_EQ(Doubles().windows->windows.size(), 2);
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A design a person edited in Notepad reads as meant, and a save writes the design in the file's
// own way: byte-order mark, CR LF, comments and blank lines in their places, or Windows-1251.
TEST_F(PcadStandinTest, AHandEditedDesignReadsAndItsSaveKeepsWhatTheServerDoesNotOwn) {
  struct Case {
    const char* what;
    QByteArray file;
    QByteArrayList kept;  // what the saved file holds as the file held it
  };
  const Case cases[] = {
      {"UTF-8 with a mark, CR LF and comments",
       "\xEF\xBB\xBF# Плата, правлено вручную\r\nvelmora-standin pcad-pcb\r\ndesign\tsaves=0\r\n"
       "\r\n# резисторы\r\ncomponent\trefdes=R1\trefx=1000000\trefy=2000000\t\r\n"
       "compattribute\tname=Model\tvalue=C:\\Users\\me\\new\\r1.step  \r\n",
       {"\xEF\xBB\xBF# Плата, правлено вручную\r\nvelmora-standin pcad-pcb\r\ndesign\t",
        "\r\n\r\n# резисторы\r\ncomponent\trefdes=R1\t"}},
      {"Windows-1251",
       "# \xcf\xeb\xe0\xf2\xe0\nvelmora-standin pcad-pcb\ncomponent\trefdes=R1\trefx=1000000\t"
       "refy=2000000\ncompattribute\tname=Model\tvalue=C:\\Users\\me\\new\\r1.step\n",
       {"# \xcf\xeb\xe0\xf2\xe0\nvelmora-standin pcad-pcb\n", "value=\xcf\xeb\xe0\xf2\xe0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.filePath("board.pcb");
    WriteFileBytes(path, c.file);
    auto pcad = StandinPcad::Start(2006, path, dir.path());
    EXPECT_TRUE(ShownMessages().isEmpty());
    ASSERT_TRUE(pcad->Component("R1"));
    EXPECT_EQ(pcad->Component("R1")->refX, 1000000);
    EXPECT_EQ(pcad->ComponentAttribute("R1", "Model"), "C:\\Users\\me\\new\\r1.step");
    DbxConversation conv;
    ASSERT_EQ(pcad->TOpenDesign(0, kDbxVersion18, "pcb", conv), 0);
    DbxAttributeRecord a;
    a.SetCText(DbxAttributeRecord::kName, DbxAttributeRecord::kNameLength, "Title");
    a.SetCText(DbxAttributeRecord::kValue, DbxAttributeRecord::kValueLength, "Плата");
    ASSERT_EQ(pcad->TAddCompAttribute(conv, "R1", a), 0);
    ASSERT_EQ(pcad->TSaveDesign(conv), 0);
    const QByteArray saved = FileBytes(path);
    for (const QByteArray& k : c.kept) EXPECT_TRUE(saved.contains(k)) << k.toStdString();
    const std::optional<PcadDesign> back = ReadPcadDesignFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->components[0].attributes.size(), 2);
    StandinPcad::StopAll();
  }
}

// A design file the server cannot read is refused with a message naming the file and the line; the
// instance holds a never-saved design, so no save writes over the user's file.
TEST_F(PcadStandinTest, AnUnreadableDesignIsRefusedNamingTheLineAndNeverSavedOver) {
  struct Case {
    const char* what;
    QByteArray lines;  // from the third line of the file
    int line;          // the line refused
    const char* why;
  };
  const Case cases[] = {
      {"a coordinate beyond a Long", "component\trefdes=R1\trefx=1e10", 3,
       "component: refx is out of range"},
      {"the smallest Long", "item\tid=1\tkind=1\tr=100\tcy=-2147483648", 3,
       "item: cy is out of range"},
      {"NaN", "component\trefdes=R1\trefy=nan", 3, "component: refy is not a number"},
      // A Long with a fraction would be cut and saved so, changing the file.
      {"a coordinate with a fraction", "component\trefdes=R1\trefx=2500000.7", 3,
       "component: refx is not a whole number"},
      {"an item's fraction", "item\tid=1\tkind=5\tsx=0\tsy=-0.5", 3,
       "item: sy is not a whole number"},
      {"a field without '='", "component\trefdes", 3, "field without \"=\": refdes"},
      // Records that would be lost or land on a record they were never written for.
      {"a misspelt kind", "component\trefdes=R1\ncompitm\tid=1\tkind=5", 4,
       "compitm: no such record"},
      {"a pad before any component", "comppad\tstyle=1\tx=5", 3,
       "comppad: not among the records of a component"},
      {"a component's item after a free one", "component\trefdes=R1\nitem\tid=1\ncompitem\tid=2", 5,
       "compitem: not among the records of a component"},
      {"a point after a pad", "component\trefdes=R1\ncompitem\tid=1\ncomppad\tstyle=1\npoint\tx=1",
       6, "point: not right after an item"},
      {"a shape after a free item", "padstyle\tid=1\nitem\tid=1\nshape\tlayer=1\twidth=5", 5,
       "shape: not right after a pad or via style"},
      {"a designator used twice", "component\trefdes=R1\ncomponent\trefdes=r1", 4,
       "component: designator r1 is used twice"},
      // A component without a designator would be left out of every read.
      {"an empty designator", "component\trefdes=R1\ncomponent\trefdes=\trefx=0", 4,
       "component: refdes is empty"},
      {"a designator of blanks", "component\trefdes= \t\trefy=0", 3, "component: refdes is empty"},
      // The file's format is checked whole before its records count.
      {"a record that does not read, then a line that breaks the format",
       "component\trefdes=R1\trefx=1e10\ncomponent\trefdes", 4, "field without \"=\": refdes"},
      // What P-CAD never holds: either value of a field given twice could be the design's, a
      // negative size, a via of no style and an item of no net the design has (the reader would
      // pass the via over, or read the item without its net).
      {"a field given twice", "item\tid=1\tkind=5\tsx=100\tkind=7", 3, "item: kind is given twice"},
      {"a negative width", "item\tid=1\tkind=5\tsx=100\twidth=-20000", 3,
       "item: width is negative"},
      {"a negative shape", "padstyle\tid=1\tkind=0\nshape\tlayer=1\twidth=5\theight=-5", 4,
       "shape: height is negative"},
      {"a via of no style",
       "viastyle\tid=3\tkind=25\nitem\tid=1\tkind=4\tstyle=3\nitem\tid=2\tkind=4\tstyle=4", 5,
       "item: no via style 4"},
      {"an item of no net", "net\tid=1\tname=GND\nitem\tid=1\tkind=5\tsx=100\tnet=2", 4,
       "item: no net 2"},
      {"a pattern item of no net", "component\trefdes=R1\ncompitem\tid=1\tkind=5\tnet=9", 4,
       "compitem: no net 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doubles().messages->shown.clear();
    const QString path = dir.filePath("board.pcb");
    const QByteArray file = "velmora-standin pcad-pcb\ndesign\tsaves=3\n" + c.lines + "\n";
    WriteFileBytes(path, file);
    auto pcad = StandinPcad::Start(2004, path, dir.path());
    ASSERT_EQ(ShownMessages().size(), 1);
    EXPECT_EQ(ShownMessages()[0],
              "Unable to open file " + path + QStringLiteral(", line %1: ").arg(c.line) + c.why);
    EXPECT_EQ(Doubles().messages->shown[0].title, "P-CAD 2004 PCB");
    EXPECT_EQ(pcad->WindowTitle(), "P-CAD 2004 PCB - Untitled1.pcb");
    EXPECT_TRUE(pcad->Design().components.isEmpty());
    DbxConversation conv;
    ASSERT_EQ(pcad->TOpenDesign(0, kDbxVersion18, "pcb", conv), 0);
    DbxAttributeRecord a;
    a.SetCText(DbxAttributeRecord::kName, DbxAttributeRecord::kNameLength, "PlateDensity");
    ASSERT_EQ(pcad->TAddDesignAttribute(conv, a), 0);
    EXPECT_EQ(pcad->TSaveDesign(conv), DbxCode::UnableToOpenFile);
    EXPECT_EQ(FileBytes(path), file);
    StandinPcad::StopAll();
  }
}

// A file that ends inside a line may have been cut short anywhere in it (a number cut after any
// digit still reads, the fields after it as 0): refused. Styles and nets may stand after the items
// that name them, and a last line that is a note needs no line end.
TEST_F(PcadStandinTest, AFileCutShortInsideALineIsRefusedAndOrderAndNotesAreFree) {
  const QString path = dir.filePath("board.pcb");
  const QByteArray head = "velmora-standin pcad-pcb\ndesign\tsaves=3\n";
  WriteFileBytes(path, head + "item\tid=1\tkind=5\tlayer=1\tsx=100000\tsy=2");
  auto pcad = StandinPcad::Start(2004, path, dir.path());
  EXPECT_EQ(ShownMessages(), QStringList{"Unable to open file " + path +
                                         ", line 3: item: the file ends inside this line (cut "
                                         "short?)"});
  EXPECT_TRUE(pcad->Design().items.isEmpty());
  StandinPcad::StopAll();
  Doubles().messages->shown.clear();
  const QByteArray whole = head +
                           "item\tid=1\tkind=4\tstyle=3\tnet=1\nviastyle\tid=3\tkind=25\n"
                           "net\tid=1\tname=GND\n# the end, no line end after it";
  WriteFileBytes(path, whole);
  pcad = StandinPcad::Start(2004, path, dir.path());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  EXPECT_EQ(pcad->Design().items.size(), 1);
  StandinPcad::StopAll();
}

// Moves and turns never leave a design the server could not read back: a point beyond the largest
// length is refused as outside the workspace, however far the move goes.
TEST_F(PcadStandinTest, MovesAndTurnsNeverLeaveADesignThatCannotBeReadBack) {
  const QString path = dir.filePath("board.pcb");
  PcadDesign d = SmallDesign(path);
  d.components[0].items.push_back(PcadItem{});
  PcadItem& arc = d.components[0].items.last();
  arc.id = 5;
  arc.kind = DbxItem::Arc;
  arc.centerX = kPcadLimit - 1000;
  arc.centerY = 2000000;
  arc.radius = 500;
  auto pcad = StartWith(2006, d);
  DbxConversation conv;
  ASSERT_EQ(pcad->TOpenDesign(0, kDbxVersion18, "pcb", conv), 0);
  DbxComponentRecord comp;
  ASSERT_EQ(pcad->TGetCompByRefDes(conv, "R1", comp), 0);
  EXPECT_EQ(pcad->TMoveComponent(conv, 2000, 0, comp), DbxCode::ItemOutsideWorkspace);
  EXPECT_EQ(pcad->TMoveComponent(conv, 2147483647, 0, comp), DbxCode::ItemOutsideWorkspace);
  qint32 cx = -2147483647 - 1, cy = 0;
  EXPECT_EQ(pcad->TRotateComponent(conv, 900, cx, cy, comp), DbxCode::ItemOutsideWorkspace);
  EXPECT_EQ(pcad->TRotateComponent(conv, -2147483647 - 1, cx, cy, comp),
            DbxCode::ItemOutsideWorkspace);
  ASSERT_EQ(pcad->TMoveComponent(conv, 500, 0, comp), 0);
  ASSERT_EQ(pcad->TSaveDesign(conv), 0);
  const std::optional<PcadDesign> back = ReadPcadDesignFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->components[0].items[0].centerX, kPcadLimit - 500);
}

// The journal keeps every call as it was made, however many there are and however long their
// arguments: the packed calls and characters run over into further pieces.
TEST(PcadJournal, GivesBackEveryCallAcrossItsPieces) {
  PcadJournal journal;
  const QString wide((1 << 20) + 7, QChar(u'я'));
  journal.Add("TOpenDesign", {}, 0);
  journal.Add("TGetNextLayerItem", {"3", wide}, 5);
  for (int k = 0; k < 70000; ++k) journal.Add("TGetNetById", {QString::number(k)}, k % 3);
  journal.Add("TModifyCompAttribute", {"", "a, b", "Плата"}, -1);
  ASSERT_EQ(journal.size(), 70003);
  EXPECT_EQ(journal[0].Text(), "TOpenDesign() = 0");
  EXPECT_EQ(journal[1].args, QStringList({"3", wide}));
  EXPECT_EQ(journal[1].status, 5);
  EXPECT_EQ(journal[2 + 65535].Text(), "TGetNetById(65535) = 0");
  EXPECT_EQ(journal[2 + 69999].Text(), "TGetNetById(69999) = 0");
  EXPECT_EQ(journal[70002].name, "TModifyCompAttribute");
  EXPECT_EQ(journal[70002].args, QStringList({"", "a, b", "Плата"}));
  journal.clear();
  EXPECT_TRUE(journal.isEmpty());
}

}  // namespace
