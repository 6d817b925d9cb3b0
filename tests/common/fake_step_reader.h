#pragma once
// The program's STEP reader replaced for the stand-ins' tests: a file that exists reads as one
// body, a triangle of 5 x 3 mm standing 2 mm high; any other is unreadable. The paths read are
// listed.

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/cad_standin/top_view_scene.h"
#include "platform/platform.h"

// Installs the reader; the list of the paths it is asked for, read by read.
inline std::shared_ptr<QStringList> InstallFakeStepReader() {
  auto read = std::make_shared<QStringList>();
  Platform().links.stepTopView = [read](const QString& path) -> std::optional<TopViewScene> {
    *read << path;
    if (!QFile::exists(path)) return std::nullopt;
    TopViewArea body;
    body.outlines = {{{0, 0}, {5, 0}, {5, 3}}};
    body.top = 2;
    TopViewScene scene;
    scene.areas << body;
    return scene;
  };
  return read;
}
