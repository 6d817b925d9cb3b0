#pragma once
// The model library window: the board's components by type, the library's model files (a list,
// or folder trees with a file list), the paths and previews of the chosen model and its
// mounting-view drawing, the four library folders and the library's MCAD system. One per main
// window; closing it only hides it. What its commands do lives in library/library_window,
// library/model_tree and library/model_creation; the handlers here read and write controls.

#include <QDialog>
#include <QHash>
#include <array>
#include <memory>

#include "editor/attribute_editors.h"
#include "library/crc.h"
#include "library/model_tree.h"

class PictureBox;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class FolderTree;

class frmModels : public QDialog, public ModelLibraryWindowSink {
  Q_OBJECT

 public:
  explicit frmModels(QWidget* parent = nullptr);
  ~frmModels() override;

  // ---- opening, activation, resizing, closing ----
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  bool FormActivating = false;

  // ---- MCAD system, rescan, folders ----
  void optMCAD_Click(int index);
  void cmdLibrUpdate_Click();
  void chkLibrPath_Click(int index);
  void cmdPathClear_Click(int index);
  void optSwitch_Click(int index);
  void Dir1_Change(int index);
  void Dir1_Click(int index);
  void cmdSetts_Click();

  // ---- model tree ----
  void FillingModels();
  // Empties tvComps; its nodes are no longer found by key.
  void ClearModelTree();
  void ModelTypesCount();
  // The tree click: the node followed into the main window, the type label.
  void tvComps_NodeClick(QTreeWidgetItem* node);

  // ---- list, files, previews, commands ----
  void lstModelName_Click();
  void lstModelName_DblClick();
  void lstModelName_KeyPress(int keyAscii);
  void cmdUpdatePreview_Click();
  void File1_Click();
  void cmdApply_Click();
  void mnuActCopy_Click(int index);
  void cmdViewPatt_Click();
  void ImageMauseUp(QLabel* image, Qt::MouseButton button);
  void cmdLibrDir_Click();
  void cmdCompDir_Click();
  void mnuActCreateModel_Click(int index);
  void mnuActCreateMV_Click();
  void mnuActCreateMissMV_Click();

  // ---- what the main window's model-name update reaches ----
  ModelTreeNode* SelectedNode() override;
  void ShowPreviews(const QString& modelName) override;
  void ClearFirstPreview() override;
  void SetFoundModelLabel(const QString& text) override;

  // The node of tvComps with that key, or none.
  QTreeWidgetItem* ModelNode(const QString& key) const;
  // tvComps on the node whose tag is that key of the main window's element tree (none chosen
  // when there is no such node), without its click.
  void FollowElementNode(const QString& key);
  static QString NodeKey(const QTreeWidgetItem* node);
  static QString NodeTag(const QTreeWidgetItem* node);
  // The node's colour as a 32-bit value (the grey of missing models as its system colour).
  static int NodeColor(const QTreeWidgetItem* node);

  // ---- controls ----
  QTreeWidget* tvComps;
  QCheckBox* chkOnlyChecked;
  QLabel *lblFoundTypes, *lblTypesCount, *lblFoundModels, *lblModelsCount, *lblFondViews,
      *lblViewsCount;
  QLabel* lblModelFromFolder;
  QFrame* picMCAD;
  std::array<QRadioButton*, 3> optMCAD{};
  QPushButton* cmdSetts;
  std::array<QRadioButton*, 2> optSwitch{};
  QFrame* fraList;
  QListWidget* lstModelName;
  QFrame* fraDirFile;
  std::array<FolderTree*, 2> Dir1{};
  QListWidget* File1;
  std::array<QLabel*, 2> imgLibr{};
  QLabel *Label1, *lblFileCount;
  QPushButton *cmdLibrUpdate, *cmdUpdatePreview, *cmdExit;
  std::array<QFrame*, 2> picPath{};
  std::array<QToolButton*, 4> chkLibrPath{};
  std::array<QLabel*, 4> lblLibrPath{};
  // The caption above each folder: which library the folder is.
  std::array<QLabel*, 4> lblLibrCaption{};
  std::array<QPushButton*, 4> cmdPathClear{};
  QLabel *lblFullPathModel, *lblFullPathDraw;
  QFrame *picLibr3D, *picLibr2D, *picComp3D, *picComp2D;
  QLabel *imgLibr3D, *imgLibr2D, *imgComp3D, *imgComp2D;
  QPushButton *cmdLibrDir, *cmdCompDir;
  std::array<PictureBox*, 2> picComp{};
  QPushButton* cmdViewPatt;
  QLabel* lblLayer;
  std::array<QLabel*, 4> lblFound{};
  std::array<QLabel*, 4> lblFildBy{};
  std::array<QLabel*, 3> Label2{};
  QLabel* lblPlus;
  QPushButton* cmdApply;
  QMenu* mnuAct;
  std::array<QAction*, 3> mnuActCopy{};
  std::array<QAction*, 3> mnuActCreateModel{};  // 0 a separator
  QAction* mnuActSepa1;
  QAction* mnuActCreateMV;
  QAction* mnuActCreateMissMV;

  // The checksum object of the preview cache.
  clsCRC& Crc() { return crc_; }

  // File1's folder and pattern.
  QString File1Path() const { return file1Path_; }
  QString File1Pattern() const { return file1Pattern_; }
  void SetFile1Path(const QString& path);
  void SetFile1Pattern(const QString& pattern);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildControls();
  // A label or a button with its object name and place; on the window when parent is null.
  QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                   int h);
  QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, int x, int y,
                         int w, int h);
  // Left: the components by type and their counts.
  void BuildComponentsSide();
  // Middle: the MCAD system, the model list or the folder browser.
  void BuildLibrarySide();
  // Right: the chosen component, its model and mounting view.
  void BuildChosenComponent();
  // Bottom: the four library folders.
  void BuildLibraryFolders();
  void BuildMenu();
  void ShowTree(const ModelTree& tree);
  void RefreshFile1();
  void ShowLayer(const QString& caption);
  void ShowPreview(QLabel* image, const QString& path, bool bySolidWorks);
  // The selected node of tvComps, and the type node of it (itself or its parent).
  QTreeWidgetItem* SelectedModelNode() const;
  static QTreeWidgetItem* TypeNode(QTreeWidgetItem* node);
  void SelectModelNode(QTreeWidgetItem* node);
  void RescanAfterCreation();

  clsCRC crc_;
  QHash<QString, QTreeWidgetItem*> nodes_;
  // The nodes by their tags (the keys of the main window's element nodes they stand for).
  QHash<QString, QTreeWidgetItem*> byTag_;
  QString file1Path_;
  QString file1Pattern_;
  std::unique_ptr<ModelTreeNode> selected_;
  bool loaded_ = false;
};
