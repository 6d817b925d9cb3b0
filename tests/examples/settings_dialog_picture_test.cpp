#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "common/test_support.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "ui/shell/frm_setts.h"

namespace {

// The settings dialog as an Altium user opens it from the load dialog, with a dark background,
// one library folder that exists and one that does not, and a renamed attribute.
TEST(SettingsDialogPicture, WritesThePictureOfTheDialog) {
  App().AppPath = QDir::tempPath();
  Settings().LibriaryPath0 = QDir::tempPath();
  Settings().LibriaryPath1 = QStringLiteral("/nowhere/models");
  Settings().GraphicalWindowBackColor = 0x202020;
  Settings().AttributeNameMass = QStringLiteral("Weight");
  Load().SetSourceKind(QStringLiteral("1"));

  frmSetts dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QImage picture = dialog.grab().toImage();
  ASSERT_FALSE(picture.isNull());
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS)));
  const QString path = QStringLiteral(VELMORA_SCREENSHOTS "/settings_dialog.png");
  EXPECT_TRUE(picture.save(path));
  EXPECT_EQ(QImage(path).size(), picture.size());
}

}  // namespace
