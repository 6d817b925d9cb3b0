#include <QApplication>

#include "app/program_startup.h"
#include "app/qt_translations.h"
#include "platform/cad_standin/standin_lifetime.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "platform/step/step_mesh.h"
#include "shell/startup.h"
#include "ui/shell/program_end.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tavrix"));
  // The program ends when its end window or a closing window says so, not when the last
  // visible window closes (the load dialog hides while the main window loads).
  QApplication::setQuitOnLastWindowClosed(false);
  const std::unique_ptr<QTranslator> russian = InstallQtRussianTranslations();
  InstallQtPlatform();
  InstallProgramStartup();
  InstallStepReader();
  InstallLiveDesigns();
  Main();
  // "/Uninstall", or a start-up that stopped before loading any window.
  if (LoadedWindows().isEmpty()) return 0;
  const int code = app.exec();
  // The stand-in MCAD servers run to the program's end and write what is unsaved.
  StandInLifetime::End();
  return code;
}
