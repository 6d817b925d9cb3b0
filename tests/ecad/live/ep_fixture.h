#pragma once
// A design open in the Expedition stand-in of the test's platform doubles, the program's live
// link over it and a board to read into.

#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "ecad/live/live_designs.h"
#include "model/board_model.h"
#include "shell/app_state.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/sinks.h"

struct EpFixture {
  QTemporaryDir dir;
  StandInExpedition& ep = *Doubles().expedition;
  LiveDesigns link;
  BoardModel board;
  RecordingStatus panel;
  LoadContext ctx;
  ElementSwitches loaded{};

  EpFixture() {
    App().bStopProcess = false;
    Settings().reset();
    Load().reset();
    loaded.fill(true);
    ctx.status = &panel;
    ctx.stopPoll = [] { return App().bStopProcess; };
    Doubles().messages->shown.clear();
    ep.Quit();  // no document of an earlier fixture of the same test
    ep.Run();
  }
  ~EpFixture() { App().bStopProcess = false; }

  // Writes the design file and opens it (made active); returns its path.
  QString Open(const QString& text, const QString& name = QStringLiteral("board.pcb")) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    f.close();
    ep.OpenDocument(path);
    return path;
  }
  void Read() {
    const EpServerState& s = ep.State();
    if (s.active >= 0) ctx.designPath = s.documents[s.active]->path;
    ctx.designName = QStringLiteral("board.pcb");
    link.ep.ReadEPData(board, ctx, loaded);
  }
  const ComponentPtr Comp(const QString& refDes) const {
    for (const ComponentArray* side : {&board.CompsTop, &board.CompsBot})
      for (const ComponentPtr& c : *side)
        if (c && c->RefDes == refDes) return c;
    return nullptr;
  }
  bool Journaled(const QString& line) const { return ep.State().journal.contains(line); }
};
