// The board part of each link on its stand-in, made from an export context the test builds: its
// own board, settings, load, thickness table, export values, stop flag and services. The
// program's state is never set here; it stays as the test main reset it (no board outline, no
// thicknesses, no design file), so a step that read it instead of its context would grow no
// substrate of the context's size, save under no name of the context's dialog, or not stop.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "common/test_support.h"
#include "mcad/catia/ca_link.h"
#include "mcad/export_context.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/mcad_link.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "platform/catia/ca_standin.h"
#include "platform/catia/ca_standin_shapes.h"
#include "platform/doubles.h"
#include "platform/inventor/ai_standin.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/sinks.h"

namespace {

// One export's own state and services, as the export driver hands them down.
struct OwnExport {
  BoardModel board;
  SettingsMirror settings;
  LoadState load;
  ElementTables elements;
  ExportState state;
  AppState app;
  PlatformServices platform;
  RecordingEventPump* events = nullptr;
  ScriptedDialogs* dialogs = nullptr;
  RecordingSound* sound = nullptr;
  ExportContext context{board, settings, load, elements, state, app, platform};

  // A 40 x 30 mm board, 2 mm thick (whole numbers: no decimal sign involved), every element
  // grown on the board part.
  OwnExport() {
    auto events_ = std::make_unique<RecordingEventPump>();
    auto dialogs_ = std::make_unique<ScriptedDialogs>();
    auto sound_ = std::make_unique<RecordingSound>();
    events = events_.get();
    dialogs = dialogs_.get();
    sound = sound_.get();
    platform.events = std::move(events_);
    platform.dialogs = std::move(dialogs_);
    platform.sound = std::move(sound_);
    platform.messages = std::make_unique<RecordingMessageSink>();
    platform.clock = std::make_unique<FakeClock>();
    platform.files = std::make_unique<ProtectingFileRemover>();
    load.SetSourceKind(QStringLiteral("1"));
    load.EcadFileName = QStringLiteral("own.PcbDoc");
    FillingArrays(elements);
    FillLayerBodyNames(elements, load.EcadFileName);
    for (QString& mm : elements.ElemThickness[1]) mm = QStringLiteral("0");
    elements.ElemThickness[1][Elem::Board] = QStringLiteral("2");
    for (int i = 0; i < kElementCount; ++i) FillThicknessUnitsRow(elements.ElemThickness, i);
    for (QString& place : settings.ElemExtrudePlace) place = QStringLiteral("0");
    board.BoardLAC = {NewLineEntity(1, 0, 0, 40, 0), NewLineEntity(1, 40, 0, 40, 30),
                      NewLineEntity(1, 40, 30, 0, 30), NewLineEntity(1, 0, 30, 0, 0)};
    board.BoardWidth = 40;
    board.BoardHeight = 30;
  }

  PlateArgs Args(StatusLabel* l1, StatusLabel* l2) const {
    PlateArgs a;
    a.bElemExtr[Elem::Board] = true;
    for (int i = 0; i < kElementCount; ++i) a.sArrColor[size_t(i)] = QString::number(1000 + i);
    a.lblStatus1 = l1;
    a.lblStatus2 = l2;
    a.context = &context;
    return a;
  }
};

// The substrate as the stand-in shows it from above (each stand-in's scene is in millimetres):
// its outline's box and its height.
struct Substrate {
  double width = 0, depth = 0, height = 0;
};

std::optional<Substrate> SubstrateOf(const TopViewScene& scene) {
  for (const TopViewArea& a : scene.areas) {
    if (!a.name.startsWith(QStringLiteral("Основание печатной платы")) || a.cut) continue;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& outline : a.outlines)
      for (const QPointF& p : outline) {
        x0 = std::min(x0, p.x()), y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x()), y1 = std::max(y1, p.y());
      }
    return Substrate{x1 - x0, y1 - y0, a.top - a.bottom};
  }
  return std::nullopt;
}

// What one link's board part run gave: the document's path and the substrate of the document
// open under that path.
struct Made {
  std::optional<McadDocumentRef> ref;
  std::optional<Substrate> substrate;
};

class OwnContextBoardPart : public ::testing::Test {
 protected:
  // Runs the board part twice: once to the end, once with the context's stop flag raised before
  // the run. The board file is named in the context's save dialog, which every link asks before
  // it saves anything (for SolidWorks and Inventor as their own dialog for a new document asks).
  void ExpectBoardPartFromOwnContext(const QString& extension,
                                     const std::function<Made(OwnExport&)>& run) {
    OwnExport own;
    const QString file = dir.filePath(QStringLiteral("own.") + extension);
    own.dialogs->files = {file};
    const Made made = run(own);
    ASSERT_TRUE(made.ref.has_value());
    EXPECT_EQ(QDir::cleanPath(made.ref->path), QDir::cleanPath(file));
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_TRUE(made.substrate.has_value());
    EXPECT_NEAR(made.substrate->width, 40, 1e-6);
    EXPECT_NEAR(made.substrate->depth, 30, 1e-6);
    EXPECT_NEAR(made.substrate->height, 2, 1e-6);
    // The save prompt beeped and the stop polls ran window events through the context's services.
    EXPECT_FALSE(own.sound->beeps.isEmpty());
    EXPECT_GT(own.events->pumped, 0);

    OwnExport stopped;
    const QString other = dir.filePath(QStringLiteral("stopped.") + extension);
    stopped.dialogs->files = {other};
    stopped.app.bStopProcess = true;
    const Made none = run(stopped);
    EXPECT_FALSE(none.substrate.has_value());
    EXPECT_TRUE(stopped.app.bStopProcess);
  }

  QTemporaryDir dir;
  RecordingStatusLabel label1, label2;
};

}  // namespace

TEST_F(OwnContextBoardPart, SolidWorksGrowsTheContextsBoardAndStopsOnItsFlag) {
  auto cls = std::make_shared<SwStandInClass>(dir.path());
  InstallSolidWorksClass(cls);
  SwApplication* app = cls->Start();
  ExpectBoardPartFromOwnContext(QStringLiteral("sldprt"), [&](OwnExport& own) {
    cls_SW link;
    EXPECT_TRUE(link.IsSWOpen());
    Made made;
    made.ref = link.CreatePlate(own.Args(&label1, &label2));
    for (SwDocument* d : app->Documents())
      if (made.ref && QDir::cleanPath(d->path()) == QDir::cleanPath(made.ref->path))
        made.substrate = SubstrateOf(d->TopView());
    return made;
  });
  StandInLifetime::End();
}

TEST_F(OwnContextBoardPart, InventorGrowsTheContextsBoardAndStopsOnItsFlag) {
  auto classes = std::make_shared<AiStandInClasses>(dir.path());
  InstallInventorClasses(classes, classes);
  AiApplication* app = classes->Start();
  ExpectBoardPartFromOwnContext(QStringLiteral("ipt"), [&](OwnExport& own) {
    cls_AI link;
    EXPECT_TRUE(link.IsAIOpen());
    Made made;
    made.ref = link.CreatePlate(own.Args(&label1, &label2));
    if (made.ref)
      if (AiDocument* d = app->Holder(made.ref->path)) made.substrate = SubstrateOf(d->TopView());
    return made;
  });
  StandInLifetime::End();
}

TEST_F(OwnContextBoardPart, CatiaGrowsTheContextsBoardAndStopsOnItsFlag) {
  auto cls = std::make_shared<CaStandInClass>(dir.path());
  InstallCatiaClass(cls);
  CaApplication* app = cls->Start();
  ExpectBoardPartFromOwnContext(QStringLiteral("CATPart"), [&](OwnExport& own) {
    cls_CA link;
    EXPECT_TRUE(link.IsCAOpen());
    Made made;
    made.ref = link.CreatePlate(own.Args(&label1, &label2));
    if (made.ref)
      if (auto* d = dynamic_cast<CaPartDocument*>(app->OpenByPath(made.ref->path)))
        made.substrate = SubstrateOf(d->part->TopView());
    return made;
  });
  StandInLifetime::End();
}
