#include "ui/library/program_library.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>

#include "library/library_window.h"
#include "ui/library/frm_models.h"
#include "ui/view/picture_box.h"

ProgramModelLibrary::ProgramModelLibrary() = default;

// A window cannot outlive the application: after it ended the window is left to the system.
ProgramModelLibrary::~ProgramModelLibrary() {
  if (QCoreApplication::instance()) delete form_.data();
}

frmModels* ProgramModelLibrary::Loaded() const { return form_.data(); }

frmModels& ProgramModelLibrary::Form() {
  if (!form_) {
    form_ = new frmModels();
    form_->Form_Load();
  }
  return *form_;
}

void ProgramModelLibrary::LoadWindow() { Form(); }

void ProgramModelLibrary::ShowModal() {
  frmModels& w = Form();
  // Centred on the screen.
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    w.move(area.left() + (area.width() - w.width()) / 2,
           area.top() + (area.height() - w.height()) / 2);
  }
  w.Form_Activate();
  w.exec();
}

void ProgramModelLibrary::UnloadWindow() {
  delete form_.data();
  form_ = nullptr;
}

void ProgramModelLibrary::optMCAD_Click(int index) {
  if (index < 0 || index > 2) return;
  frmModels& w = Form();
  // Setting the option raises its click as the user's does; a set option raises none.
  if (w.optMCAD[index]->isChecked())
    w.optMCAD_Click(index);
  else
    w.optMCAD[index]->setChecked(true);
}

bool ProgramModelLibrary::optMCAD(int index) const {
  if (!form_ || index < 0 || index > 2) return ModelLibrary::optMCAD(index);
  return form_->optMCAD[index]->isChecked();
}

void ProgramModelLibrary::cmdLibrUpdate_Click() { Form().cmdLibrUpdate_Click(); }

ModelLibraryWindowSink* ProgramModelLibrary::ModelsSink() { return form_.data(); }

void ProgramModelLibrary::ClearModelTree() {
  if (form_) form_->ClearModelTree();
}

void ProgramModelLibrary::FillingModels() { Form().FillingModels(); }

void ProgramModelLibrary::FollowElementNode(const QString& key) {
  if (form_) form_->FollowElementNode(key);
}

void ProgramModelLibrary::ShowFoundRows(const FoundModelRows& rows) {
  ModelLibrary::ShowFoundRows(rows);
  frmModels& w = Form();
  for (int i = 0; i < 4; ++i) {
    w.lblFound[i]->setText(rows.captions[i]);
    w.lblFound[i]->setToolTip(rows.captions[i]);
    w.lblFound[i]->setEnabled(rows.foundEnabled[i]);
    w.lblFildBy[i]->setEnabled(rows.findByEnabled[i]);
    for (QLabel* l : {w.lblFound[i], w.lblFildBy[i]}) {
      QFont f = l->font();
      f.setBold(rows.bold[i]);
      l->setFont(f);
    }
  }
  w.lblPlus->setVisible(rows.plusVisible);
}

bool ProgramModelLibrary::ModelListVisible() const {
  return form_ && form_->optSwitch[0]->isChecked();
}

int ProgramModelLibrary::ModelListIndex() const {
  return form_ ? form_->lstModelName->currentRow() : -1;
}

void ProgramModelLibrary::SelectModelRow(int row) {
  frmModels& w = Form();
  // A changed selection runs the list's click handler, as the user's does.
  if (row >= 0 && row < w.lstModelName->count()) w.lstModelName->setCurrentRow(row);
}

clsCRC& ProgramModelLibrary::Crc() { return form_ ? form_->Crc() : ModelLibrary::Crc(); }

void ProgramModelLibrary::lstModelName_Click() { Form().lstModelName_Click(); }

IDrawingSurface* ProgramModelLibrary::picComp(int index) {
  if (index < 0 || index > 1) return nullptr;
  return &Form().picComp[index]->Surface();
}

QObject* ProgramModelLibrary::Window() { return form_.data(); }

void ProgramModelLibrary::ShowComponentPictures() {
  if (!form_) return;
  // The two pictures share one place: the side drawn is the one shown.
  for (PictureBox* pic : form_->picComp) {
    pic->setVisible(pic->Surface().Visible());
    pic->update();
  }
}

void ProgramModelLibrary::SetFindByEnabled(int criterion, bool enabled) {
  if (form_ && criterion >= 0 && criterion < 4) form_->lblFildBy[criterion]->setEnabled(enabled);
}

void ProgramModelLibrary::SetFindByCaption(const QString& text) {
  if (form_) form_->lblFildBy[0]->setText(text);
}
