#pragma once
// A running stand-in SolidWorks for the SolidWorks link's tests, with parts of box bodies.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPointF>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <utility>

#include "common/sw_box_part.h"
#include "mcad_fixture.h"
#include "platform/cad_standin/top_view_scene.h"
#include "platform/solidworks/sw_standin.h"

class SwStandInFixture : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    cls = std::make_shared<SwStandInClass>(dir.path());
    InstallSolidWorksClass(cls);
  }
  void TearDown() override {
    StandInLifetime::End();
    McadTest::TearDown();
  }
  // Ends the running SolidWorks; the next start is in the language.
  void Restart(SwLanguage language) {
    StandInLifetime::End();
    cls = std::make_shared<SwStandInClass>(dir.path(), language);
    InstallSolidWorksClass(cls);
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  // The board plate, grown first as the board part grows it, so that a cut step under test has
  // a body to cut (SolidWorks makes no cut in a part without one): a 100 x 100 mm box on the
  // front plane, 1.5 mm high. Not a feature the tests look at: see IsTestPlate.
  static SwExtrusion* GrowPlate(SwDocument* doc) {
    const QString front = doc->StandardPlane(SwPlane::Standard::Front)->name();
    SwSketch* s = doc->AddSketch(kTestPlate + QStringLiteral(" эскиз"), front);
    if (!s) return nullptr;
    const QPointF a(0, 0), b(0.1, 0), c(0.1, 0.1), d(0, 0.1);
    for (auto [p, q] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}})
      s->AddSegment(ProfileCurve::Line(p, q));
    return doc->AddExtrusion(kTestPlate, s->name(), true, 0.0015);
  }
  static bool IsTestPlate(const QString& feature) { return feature == kTestPlate; }
  // The scene seen from above without the test's plate.
  static TopViewScene SceneWithoutPlate(const SwDocument* doc) {
    TopViewScene scene = doc->TopView();
    scene.areas.removeIf([](const TopViewArea& a) { return IsTestPlate(a.name); });
    return scene;
  }
  static inline const QString kTestPlate = QStringLiteral("Плата теста");
  // A part with one box body w x h mm on the front plane, depth mm high, saved at the path (in
  // the test's folder) and closed.
  QString BoxPart(SwApplication* app, const QString& name, double w, double h, double depth = 1) {
    return SaveBoxPart(app, Path(name), w, h, depth);
  }

  // What a run made, for the sweeps of calls giving nothing: the files under the folder, and in
  // every open document its features by kind, its components by model file, its drawing views by
  // model file and its notes by text. Names SolidWorks may give otherwise are left out.
  static QStringList MadeInSolidWorks(SwApplication* app, const QString& folder) {
    static const char* const kKinds[] = {"plane",  "origin", "sketch", "extrusion",
                                         "folder", "mate",   "block"};
    QStringList made;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) made << "file " + QDir(folder).relativeFilePath(files.next());
    for (SwDocument* d : app->Documents()) {
      for (const auto& f : d->features()) made << QString::fromLatin1(kKinds[int(f->kind())]);
      for (const SwComponent& c : d->components)
        made << "component " + QFileInfo(c.path).fileName();
      for (const SwSheet& s : d->sheets) {
        for (const SwDrawingView& v : s.views) made << "view " + QFileInfo(v.model).fileName();
        for (const SwNote& n : s.notes) made << "note " + n.text;
      }
    }
    return made;
  }

  QTemporaryDir dir;
  std::shared_ptr<SwStandInClass> cls;
};
