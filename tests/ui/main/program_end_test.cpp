// The program's end writes what its MCAD programs hold unsaved, which on a large board takes a
// while: a window says so, with the document being written and a bar of how many are, and goes
// when they are written. With nothing to write the program ends at once, showing nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include "app/program_startup.h"
#include "platform/cad_standin/standin_lifetime.h"
#include "platform/platform.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/startup_sandbox.h"
#include "ui/shell/frm_end_writes.h"

namespace {

frmEndWrites* EndWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* end = qobject_cast<frmEndWrites*>(w)) return end;
  return nullptr;
}

// What the window showed at each document, as the program's end tells it.
struct Seen {
  bool visible = false;
  QString text;
  int value = -1, maximum = -1;
};

TEST(ProgramEnd, AWindowShowsTheDocumentsStillWrittenAndNothingWhenNoneAre) {
  StartupSandbox box;
  QTemporaryDir tmp;
  InstallProgramStartup();
  const EndProgress program = Platform().links.endProgress;
  ASSERT_TRUE(program) << "the program shows nothing of its end";
  QVector<Seen> seen;
  Platform().links.endProgress = [&](int done, int total, const QString& name,
                                     const QString& title) {
    program(done, total, name, title);
    const frmEndWrites* w = EndWindow();
    seen.push_back(
        w ? Seen{w->isVisible(), w->lblWrites->text(), w->pbWrites->value(), w->pbWrites->maximum()}
          : Seen{});
  };

  // SolidWorks left with two parts never saved.
  auto cls = std::make_shared<SwStandInClass>(tmp.path());
  InstallSolidWorksClass(cls);
  SwApplication* sw = cls->Start();
  ASSERT_NE(sw->NewPart(), nullptr);
  ASSERT_NE(sw->NewPart(), nullptr);
  StandInLifetime::End();
  InstallSolidWorksClass(nullptr);
  ASSERT_EQ(seen.size(), 3);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(seen[i].visible);
    EXPECT_TRUE(seen[i].text.startsWith(
        QStringLiteral("Запись несохраненных документов SolidWorks: %1 из 2\n").arg(i + 1)))
        << seen[i].text.toStdString();
    EXPECT_EQ(seen[i].value, i);
    EXPECT_EQ(seen[i].maximum, 2);
  }
  EXPECT_FALSE(seen[2].visible) << "the window goes after the last document";
  EXPECT_EQ(EndWindow(), nullptr);
  EXPECT_EQ(QDir(UnsavedDocumentsFolder(tmp.path(), "SolidWorks")).entryList(QDir::Files).size(),
            2);

  // Nothing left unsaved: no window at all.
  seen.clear();
  auto again = std::make_shared<SwStandInClass>(tmp.path());
  InstallSolidWorksClass(again);
  again->Start();
  StandInLifetime::End();
  InstallSolidWorksClass(nullptr);
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_EQ(EndWindow(), nullptr);
}

}  // namespace
