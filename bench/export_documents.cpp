// Exports a board with each MCAD link onto its stand-in, through the export dialog's execute
// command and the export driver as the program runs them, and prints a SHA-256 of every file the
// stand-ins saved, of the stand-in's call journal and of the messages and status texts, one line
// each. Two builds that export the same documents print the same lines: a refactoring is checked
// by running this on the build before it and the build after it with the same folder and diffing.
//   export_documents FOLDER [demo | components pads vias tracks regions verticesPerRegion]
// FOLDER is emptied first. "demo" (the default) exports the examples' demo board with the
// examples' model libraries; six numbers export a generated board of that size (no library
// models: the links make one for every type). Not a benchmark: `make bench` does not run it.
//
// Every link runs: the monolith with its 3D texts and its drawings with the notes; a new assembly
// with the board part, the comparison and the move of its components, its components replaced,
// then its drawings with the notes and the mounting views; a composite board (element parts of
// their own) with its assembly.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>

#include "altium_board_generator.h"
#include "altium_board_load.h"
#include "ecad/altium/ad_reader.h"
#include "export_board.h"
#include "library/library_scan.h"
#include "library/model_library.h"
#include "mcad/catia/ca_link.h"
#include "mcad/export_driver.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad_bench.h"
#include "model/board_model.h"
#include "platform/catia/ca_standin.h"
#include "platform/doubles.h"
#include "platform/inventor/ai_standin.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"

namespace {

// A label that keeps every text it was given, for the record.
class KeepingLabel : public LastTextLabel {
 public:
  void SetText(const QString& t) override {
    LastTextLabel::SetText(t);
    texts << t;
  }
  QStringList texts;
};

struct Source {
  QString file;     // the board file, read anew before every run
  QString library;  // the examples' folder, whose model libraries the links use; empty: none
};

struct Link {
  const char* name;
  int mcad;
  const char* libraryFolder;  // under the examples
  const char* partExt;
  const char* assemblyExt;
};

const Link kLinks[] = {
    {"solidworks", kMcadSolidWorks, "solidworks_library", ".sldprt", ".sldasm"},
    {"inventor", kMcadInventor, "inventor_library", ".ipt", ".iam"},
    {"catia", kMcadCatia, "catia_library", ".CATPart", ".CATProduct"},
};

void UseLibrary(const Link& link, const QString& folder) {
  Library().SetMcadMasks(QString::number(link.mcad));
  Library().McadSelected = {link.mcad == kMcadInventor, link.mcad == kMcadCatia,
                            link.mcad == kMcadSolidWorks};
  if (folder.isEmpty()) return;
  Settings().LibriaryPath0 = folder;
  Settings().LibriaryPath2 = QDir(folder).exists(QStringLiteral("drawings"))
                                 ? folder + QStringLiteral("/drawings")
                                 : folder;
  Settings().ModelFindBy = {false, true, false, false};
  const ModelLibrary& l = Library();
  ListFile(folder, Library().Models, l.ModelAsmMask, l.ModelPartMask, l.ModelAsmExt,
           l.ModelPartExt);
}

// Every element row the board has on, components included; the notes, the 3D texts, both
// drawings at 1 : 1 and the mounting views.
ExportChoices Choices(int mcad, int action) {
  ExportChoices c;
  c.mcad = mcad;
  c.action = action;
  for (int i = 0; i < kElementCount; ++i) c.gridOn[size_t(i)] = true;
  c.plateThick = QStringLiteral("1,5");
  c.attrFontSize = QStringLiteral("2,5");
  c.fontSizeMax3D = QStringLiteral("2");
  c.fontSizeMin3D = QStringLiteral("1");
  c.attrPosition2D = QStringLiteral("0");
  c.attrPosition3D = QStringLiteral("0");
  c.attr3DExecOn = true;
  c.attr3DIndex = 2;
  c.applyAttrIndex = 2;
  c.drawPlateOn = c.drawAsseOn = true;
  c.drawPlateScale = c.drawAsseScale = QStringLiteral("1 : 1");
  c.createMVOn = true;
  c.onActiveSheet = true;
  c.clearanceTop = {QStringLiteral("0,2")};
  c.clearanceBot = {QStringLiteral("0,2")};
  return c;
}

// The journal's calls, one a line with their arguments.
QString JournalText(const CallJournal& journal) {
  QString text;
  for (const JournalCall& call : journal.calls)
    text += call.name + QLatin1Char('\t') + call.args.join(QLatin1Char('\t')) + QLatin1Char('\n');
  return text;
}

void WriteText(const QString& path, const QString& text) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
}

// One export through the execute command and the driver; what it said is added to the record.
void RunExport(const ExportChoices& c, KeepingLabel& l1, KeepingLabel& l2, QString& record) {
  ExportDriver driver(c);
  record += QStringLiteral("execute %1 action %2: %3\n")
                .arg(c.mcad)
                .arg(c.action)
                .arg(driver.cmdExecute(nullptr) ? "connected" : "refused");
  driver.Execute(&l1, &l2);
  record += QStringLiteral("stop %1 plate %2 gap %3 left %4\n")
                .arg(App().bStopProcess)
                .arg(Export().PlateThick)
                .arg(Board().OutlineGap)
                .arg(Export().ItemsLeft);
  App().bStopProcess = false;
}

// One scenario of a link in its own folder; the files it leaves are hashed afterwards.
void RunScenario(
    const Source& board, const Link& link, const QString& folder, const QStringList& saveAs,
    const std::function<void(IMcadLink&, KeepingLabel&, KeepingLabel&, QString&)>& run) {
  QDir().mkpath(folder);
  PlatformDoubles doubles = InstallPlatformDoubles();
  ReadExportBoard(board.file);
  UseLibrary(link, board.library.isEmpty()
                       ? QString()
                       : board.library + QLatin1Char('/') + QLatin1String(link.libraryFolder));
  Library().McadOutputFolder = folder;
  const QString data = folder + QStringLiteral("/data");
  std::unique_ptr<IMcadLink> l;
  const CallJournal* journal = nullptr;
  if (link.mcad == kMcadSolidWorks) {
    auto cls = std::make_shared<SwStandInClass>(data);
    InstallSolidWorksClass(cls);
    journal = &cls->Start()->journal;
    l = std::make_unique<cls_SW>();
  } else if (link.mcad == kMcadInventor) {
    auto classes = std::make_shared<AiStandInClasses>(data);
    InstallInventorClasses(classes, classes);
    journal = &classes->Start()->journal;
    l = std::make_unique<cls_AI>();
  } else {
    auto cls = std::make_shared<CaStandInClass>(data);
    InstallCatiaClass(cls);
    journal = &cls->Start()->journal;
    l = std::make_unique<cls_CA>();
  }
  IMcadLink* installed = l.get();
  InstallMcadLinks([&](int i) { return i == link.mcad ? installed : nullptr; });
  for (const QString& name : saveAs) doubles.dialogs->files.push_back(folder + name);
  KeepingLabel l1, l2;
  QString record;
  run(*l, l1, l2, record);
  const QString journalText = JournalText(*journal);
  StandInLifetime::End();
  InstallMcadLinks({});
  for (const RecordedMessage& m : doubles.messages->shown) record += m.text + QLatin1Char('\n');
  record += QStringLiteral("label 1:\n") + l1.texts.join(QLatin1Char('\n'));
  record += QStringLiteral("\nlabel 2:\n") + l2.texts.join(QLatin1Char('\n'));
  WriteText(folder + QStringLiteral("/record.txt"), record);
  WriteText(folder + QStringLiteral("/journal.txt"), journalText);
  InstallSolidWorksClass(nullptr);
  InstallInventorClasses(nullptr, nullptr);
  InstallCatiaClass(nullptr);
}

void RunLink(const Source& board, const Link& link, const QString& root) {
  const QString base = root + QLatin1Char('/') + QLatin1String(link.name);
  const QString part = QStringLiteral("/board") + link.partExt;
  RunScenario(board, link, base + QStringLiteral("/monolith"), {part},
              [&](IMcadLink&, KeepingLabel& l1, KeepingLabel& l2, QString& record) {
                RunExport(Choices(link.mcad, 0), l1, l2, record);
              });
  RunScenario(board, link, base + QStringLiteral("/assembly"), {part},
              [&](IMcadLink& l, KeepingLabel& l1, KeepingLabel& l2, QString& record) {
                ExportChoices c = Choices(link.mcad, 2);
                c.drawPlateOn = c.drawAsseOn = c.createMVOn = false;
                RunExport(c, l1, l2, record);
                // The user moves a component of each side on the board; the assembly, still
                // active, is compared with it and its components moved to their places.
                for (ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
                  if (!side->empty() && side->front()) {
                    side->front()->Pad1X += 1.25;
                    side->front()->Xc += 1.25;
                  }
                record += QStringLiteral("compared %1\n")
                              .arg(l.OccurrencesQueryOrModify({false, nullptr, &l1, &l2, nullptr}));
                record += QStringLiteral("moved %1\n")
                              .arg(l.OccurrencesQueryOrModify({true, nullptr, &l1, &l2, nullptr}));
                c.action = 3;  // the components replaced in the active assembly
                c.attr3DExecOn = false;
                RunExport(c, l1, l2, record);
                // Then its drawings, the notes and the mounting views only.
                c = Choices(link.mcad, 6);
                c.gridOn = {};
                RunExport(c, l1, l2, record);
              });
  RunScenario(board, link, base + QStringLiteral("/composite"),
              {QStringLiteral("/board") + link.assemblyExt},
              [&](IMcadLink&, KeepingLabel& l1, KeepingLabel& l2, QString& record) {
                for (int i : {1, 5, 7, 11, 13}) Settings().ElemExtrudePlace[size_t(i)] = "1";
                ExportChoices c = Choices(link.mcad, 2);
                c.copperOneFileOn = c.elemTopOneFileOn = true;
                c.drawAsseOn = c.createMVOn = c.attr3DExecOn = false;
                RunExport(c, l1, l2, record);
              });
}

QString Sha256(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("unreadable");
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(&f);
  return QString::fromLatin1(hash.result().toHex());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "export_documents FOLDER [demo | six numbers of the generated board]\n");
    return 2;
  }
  const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir(root).removeRecursively();
  QDir().mkpath(root + QStringLiteral("/board"));
  Source board;
  if (argc >= 8) {
    board.file =
        WriteBenchBoard(root + QStringLiteral("/board"), AltiumBoardParamsFrom(argc - 1, argv + 1));
  } else {
    board.file = root + QStringLiteral("/board/demo_board.PcbDoc");
    QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), board.file);
    board.library = QStringLiteral(VELMORA_EXAMPLES);
  }
  if (board.file.isEmpty()) return 1;
  for (const Link& link : kLinks) RunLink(board, link, root);

  QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
  QStringList lines;
  while (files.hasNext()) {
    const QString path = files.next();
    lines << QDir(root).relativeFilePath(path) + QLatin1Char(' ') + Sha256(path);
  }
  lines.sort();
  for (const QString& line : lines) std::printf("%s\n", qPrintable(line));
  return 0;
}
