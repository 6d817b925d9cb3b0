// Each link's board assembly in each mode (a new assembly, a replace, an add; library models
// copied or not) with the ComponentsPCB folder unset, as every load leaves it: the model made for
// a type the library lacks and the copied library models go into the ComponentsPCB folder beside
// the assembly, and no file outside the test's temporary root appears, changes or disappears.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMultiMap>
#include <functional>
#include <memory>

#include "common/outside_root_watch.h"
#include "common/test_support.h"
#include "library/library_scan.h"
#include "link_rigs.h"
#include "mcad_fixture.h"

namespace {

struct ModeCase {
  const char* name;
  bool replace, add, copy;
};

const ModeCase kModes[] = {
    {"new assembly", false, false, false}, {"new assembly, copied models", false, false, true},
    {"replace", true, false, false},       {"replace, copied models", true, false, true},
    {"add", false, true, false},           {"add, copied models", false, true, true},
};

// R1 has a library model, X1's type NEW1 has none: the link makes it.
void ExpectModelsBesideTheAssembly(const std::function<std::unique_ptr<LinkRig>()>& makeRig) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.name);
    ResetMcadState();
    Doubles().messages->shown.clear();
    OutsideRootWatch watch;
    std::unique_ptr<LinkRig> rig = makeRig();
    rig->Start(watch.Root());
    const QString ext = rig->PartExt();
    const QString lib = watch.Path("lib"), out = watch.Path("out");
    QDir().mkpath(lib);
    QDir().mkpath(out);
    rig->SavePart(lib + "/R0805" + ext);
    AddModelFileMatch(Library().Models, lib, "R0805" + ext);
    rig->BoardPart(out + "/board" + ext);
    Settings().ModelFindBy = {false, true, false, false};
    Settings().OccurenceName = QStringLiteral("0");
    Load().EcadFileName = QStringLiteral("board.PcbDoc");
    Load().SourceAD = true;
    Load().ElemChecked[15] = Load().ElemChecked[16] = true;
    Library().McadOutputFolder = out;
    Board().CompsTop = {CheckedComponent("R1", "R0805", 10, 5),
                        CheckedComponent("X1", "NEW1", 20, 5)};
    RecordingStatusLabel l1, l2;

    // An update works on an assembly made before, in an earlier session: the board loaded anew.
    if (m.replace || m.add) {
      rig->Link().CreateUpdateAssembly(RigAssemblyArgs(false, false, m.copy, &l1, &l2));
      rig->ActivateAssembly();
    }
    Library().ComponentsPcbFolder.clear();
    rig->Link().CreateUpdateAssembly(RigAssemblyArgs(m.replace, m.add, m.copy, &l1, &l2));

    const QString folder = out + "/ComponentsPCB";
    const QMultiMap<QString, QString> placed = rig->Placed();
    EXPECT_EQ(placed.count("R1"), m.add ? 2 : 1);
    EXPECT_EQ(placed.count("X1"), m.add ? 2 : 1);
    for (const QString& file : placed.values("X1"))
      EXPECT_EQ(QDir::cleanPath(file), folder + "/TOLMEN_NEW1" + ext);
    EXPECT_TRUE(QFileInfo::exists(folder + "/TOLMEN_NEW1" + ext));
    EXPECT_EQ(QDir::cleanPath(placed.values("R1").value(0)),
              m.copy ? folder + "/R0805" + ext : lib + "/R0805" + ext);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    rig->End();
    EXPECT_TRUE(watch.Changes().isEmpty()) << watch.Changes().join('\n').toStdString();
  }
  ResetMcadState();
}

TEST(ModelsStayInTheComponentsFolder, SolidWorks) {
  ExpectModelsBesideTheAssembly([] { return std::make_unique<SwRig>(); });
}

TEST(ModelsStayInTheComponentsFolder, Inventor) {
  ExpectModelsBesideTheAssembly([] { return std::make_unique<AiRig>(); });
}

TEST(ModelsStayInTheComponentsFolder, Catia) {
  ExpectModelsBesideTheAssembly([] { return std::make_unique<CaRig>(); });
}

}  // namespace
