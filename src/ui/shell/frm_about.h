#pragma once
// The About box: product name and version. Opened modal by the main window.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);

  // 0 the product name, 1 "Версия файла:".
  std::array<QLabel*, 2> lblAbout{};
  // The version, each placed directly after its caption.
  QLabel* lblProgVer;
  QLabel* lblFileVer;
  QPushButton* cmdExit;

  // Fills the version labels and puts each directly behind its caption label.
  void Form_Load();
};
