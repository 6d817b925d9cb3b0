#pragma once
// The move window "Перемещение компонентов": the components highlighted in the running P-CAD
// PCB, moved by a step in one of eight directions, once per press and again while an arrow is
// held. A thin form over PcadMover (ecad/live/pc_mover.h).

#include <QWidget>
#include <array>
#include <memory>

#include "ecad/live/pc_mover.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class WorkWithPC;

class frmMove : public QWidget {
  Q_OBJECT

 public:
  // The link whose design is moved; nullptr: no P-CAD link is installed (nothing is listed).
  explicit frmMove(WorkWithPC* link, QWidget* parent = nullptr);
  ~frmMove() override;

  void Form_Load();
  void cmdCMD_Click(int index);
  void cmdArrow_MouseDown(int index);
  void cmdArrow_MouseUp(int index);

  std::array<QPushButton*, 8> cmdArrow{};
  QLineEdit* txtMoveStep;
  QLabel* lblStep;
  QListWidget* lstMove;
  QLabel* lblLBL0;
  QLabel* lblCount;
  QCheckBox* chkMoveAll;
  std::array<QPushButton*, 2> cmdCMD{};

  PcadMover* Mover() { return mover_.get(); }

 signals:
  // A press of an arrow moved at least one component in the design.
  void moved();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<WorkWithPC> ownLink_;
  std::unique_ptr<PcadMover> mover_;
};
