// Qt's own texts in Russian: the buttons of the message boxes and the common dialogs speak the
// program's language once Qt's Russian catalogue is installed, and English again without it.

#include "app/qt_translations.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString ButtonText(QMessageBox::StandardButton which) {
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok |
                         QMessageBox::Cancel);
  return box.button(which)->text();
}

TEST(QtRussian, MessageBoxButtonsAndDialogsSpeakRussianWhileInstalled) {
  {
    const std::unique_ptr<QTranslator> russian = InstallQtRussianTranslations();
    ASSERT_NE(russian, nullptr) << "Qt's Russian catalogue is not installed";
    EXPECT_EQ(ButtonText(QMessageBox::Yes), QStringLiteral("&Да"));
    EXPECT_EQ(ButtonText(QMessageBox::No), QStringLiteral("&Нет"));
    EXPECT_EQ(ButtonText(QMessageBox::Cancel), QStringLiteral("Отмена"));

    QColorDialog colors;
    colors.setOption(QColorDialog::DontUseNativeDialog);
    const auto* buttons = colors.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    QStringList labels;
    // Captions without their access-key marks.
    for (const QLabel* l : colors.findChildren<QLabel*>()) labels << l->text().remove('&');
    EXPECT_TRUE(labels.contains(QStringLiteral("Основные цвета")))
        << labels.join(" | ").toStdString();
    QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
    EXPECT_TRUE(
        colors.grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/qt_colour_dialog_russian.png")));

    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList fileLabels;
    for (const QLabel* l : files.findChildren<QLabel*>()) fileLabels << l->text().remove('&');
    EXPECT_TRUE(fileLabels.contains(QStringLiteral("Имя файла:")))
        << fileLabels.join(" | ").toStdString();
  }
  // Gone with its catalogue: the next tests see Qt's own texts.
  EXPECT_EQ(ButtonText(QMessageBox::Yes), QStringLiteral("&Yes"));
}

}  // namespace
