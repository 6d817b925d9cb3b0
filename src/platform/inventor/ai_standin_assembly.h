#pragma once
// The stand-in Inventor's assemblies and drawings as automation objects: the transient geometry,
// an assembly's occurrences (inserted from files with a matrix, named uniquely, grounded, moved,
// deleted) and a drawing's sheets, views (copied between drawings with their sketches and
// attributes), view sketches with text boxes, and the selection. The state itself lives in the
// document (ai_standin.h); the objects here are handles on it by id, so a handle of something
// deleted refuses every call.

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/inventor/ai_assembly_automation.h"

class AiApplication;
class AiDocument;
struct AiOccurrence;
struct AiDrawingView;
struct AiSheet;

// The stand-in's sheet orientations.
constexpr int kAiLandscape = 10242;
constexpr int kAiPortrait = 10243;
// Width and height (cm) of a sheet size in landscape; A3 for a size it does not know.
QPointF AiSheetSizeCm(int size);

class AiGeometry : public IAiTransientGeometry {
 public:
  explicit AiGeometry(AiApplication* app) : app_(app) {}
  AiPoint CreatePoint(double x, double y, double z) override;
  AiVector CreateVector(double x, double y, double z) override;
  AiMatrix CreateMatrix() override;

 private:
  AiApplication* app_;
};

class AiOccurrenceRef : public IAiOccurrence {
 public:
  AiOccurrenceRef(AiDocument* doc, int id) : doc_(doc), id_(id) {}
  QString Name() override;
  void SetName(const QString& name) override;
  bool Grounded() override;
  void SetGrounded(bool grounded) override;
  AiMatrix Transformation() override;
  void SetTransformation(const AiMatrix& matrix) override;
  IAiAttributeSets* AttributeSets() override;
  QString ReferencedFullDocumentName() override;
  QString FullFileName() override;
  void Delete() override;
  // ai_standin_constraints.cpp
  IAiComponentDefinition* Definition() override;
  IAiObject* CreateGeometryProxy(IAiObject* geometry) override;

 private:
  // The object a call of the operation reaches (the call raising as planned); Nothing: the call
  // counted, and true when the plan has it give nothing; Here: the object without a call.
  AiOccurrence& Get(const char* call, const QStringList& args = {});
  bool Nothing(const char* call, const QStringList& args = {});
  AiOccurrence& Here();
  AiDocument* doc_;
  int id_;
};

class AiOccurrenceList : public IAiOccurrences {
 public:
  explicit AiOccurrenceList(AiDocument* doc) : doc_(doc) {}
  int Count() override;
  IAiOccurrence* Item(int index) override;
  IAiOccurrence* AddWithMatrix(const QString& file, const AiMatrix& matrix) override;

 private:
  AiDocument* doc_;
};

class AiTextBoxRef : public IAiTextBox {
 public:
  AiTextBoxRef(AiDocument* doc, int view, int sketch, int box)
      : doc_(doc), view_(view), sketch_(sketch), box_(box) {}
  QPointF Origin() override;
  double Width() override;
  double Height() override;
  QString Text() override;
  void SetHorizontalJustification(int value) override;
  void SetVerticalJustification(int value) override;
  void SetRotation(double angle) override;
  void Delete() override;

 private:
  struct AiViewTextBox& Get(const char* call);
  AiDocument* doc_;
  int view_, sketch_, box_;
};

class AiViewSketchRef : public IAiDrawingSketch {
 public:
  AiViewSketchRef(AiDocument* doc, int view, int sketch)
      : doc_(doc), view_(view), sketch_(sketch) {}
  QString Name() override;
  void SetName(const QString& name) override;
  void Edit() override;
  void ExitEdit() override;
  int TextBoxCount() override;
  IAiTextBox* TextBox(int index) override;
  IAiTextBox* AddTextBox(QPointF corner, double width, const QString& text) override;
  IAiTextBox* AddFittedTextBox(QPointF at, const QString& formattedText) override;
  IAiDrawingView* ParentView() override;

 private:
  // The object a call of the operation reaches (the call raising as planned); Nothing: the call
  // counted, and true when the plan has it give nothing; Here: the object without a call.
  struct AiViewSketch& Get(const char* call, const QStringList& args = {});
  bool Nothing(const char* call, const QStringList& args = {});
  struct AiViewSketch& Here();
  AiDocument* doc_;
  int view_, sketch_;
};

class AiViewRef : public IAiDrawingView {
 public:
  AiViewRef(AiDocument* doc, int id) : doc_(doc), id_(id) {}
  int ViewType() override;
  QString Name() override;
  IAiSheet* Parent() override;
  QString ReferencedFullDocumentName() override;
  QString ReferencedFileDescriptorFullFileName() override;
  double Width() override;
  double Height() override;
  double Scale() override;
  QPointF Center() override;
  void SetCenter(QPointF at) override;
  IAiAttributeSets* AttributeSets() override;
  int SketchCount() override;
  IAiDrawingSketch* Sketch(int index) override;
  IAiDrawingSketch* AddSketch() override;
  IAiDrawingView* CopyTo(IAiSheet* sheet) override;
  void Delete() override;
  IAiDrawingView* ParentView() override;
  QPointF FenceCenter() override;
  double FenceRadius() override;
  std::optional<QPointF> FenceCornerOne() override;
  QPointF FenceCornerTwo() override;
  AiDocument* document() const { return doc_; }
  int id() const { return id_; }

 private:
  // The object a call of the operation reaches (the call raising as planned); Nothing: the call
  // counted, and true when the plan has it give nothing; Here: the object without a call.
  AiDrawingView& Get(const char* call, const QStringList& args = {});
  bool Nothing(const char* call, const QStringList& args = {});
  AiDrawingView& Here();
  AiDrawingView& Detail(const char* call);
  AiDocument* doc_;
  int id_;
};

class AiSheetRef : public IAiSheet {
 public:
  AiSheetRef(AiDocument* doc, int index) : doc_(doc), index_(index) {}
  QString Name() override;
  int Size() override;
  int Orientation() override;
  void SetOrientation(int orientation) override;
  void SetSize(int size) override;
  double Width() override;
  double Height() override;
  void Activate() override;
  int ViewCount() override;
  IAiDrawingView* View(int index) override;
  IAiDrawingView* AddBaseView(IAiDocument* model, QPointF at, double scale, int orientation,
                              int style) override;
  IAiDrawingView* AddProjectedView(IAiDrawingView* parent, QPointF at, int style) override;
  AiDocument* document() const { return doc_; }
  int index() const { return index_; }

 private:
  // The object a call of the operation reaches (the call raising as planned); Nothing: the call
  // counted, and true when the plan has it give nothing; Here: the object without a call.
  AiSheet& Get(const char* call, const QStringList& args = {});
  bool Nothing(const char* call, const QStringList& args = {});
  AiSheet& Here();
  AiDocument* doc_;
  int index_;
};

class AiSheetList : public IAiSheets {
 public:
  explicit AiSheetList(AiDocument* doc) : doc_(doc) {}
  int Count() override;
  IAiSheet* Item(int index) override;
  IAiSheet* Add(int size) override;

 private:
  AiDocument* doc_;
};

class AiSelection : public IAiSelectSet {
 public:
  explicit AiSelection(AiDocument* doc) : doc_(doc) {}
  int Count() override;
  IAiObject* Item(int index) override;

 private:
  AiDocument* doc_;
};

// The automation objects of one document, made once each so that a handle stays the same object.
class AiAssemblyObjects {
 public:
  explicit AiAssemblyObjects(AiDocument* doc)
      : occurrences(doc), sheets(doc), selection(doc), doc_(doc) {}
  AiOccurrenceRef* Occurrence(int id);
  AiViewRef* View(int id);
  AiSheetRef* Sheet(int index);
  AiViewSketchRef* Sketch(int view, int sketch);
  AiTextBoxRef* TextBox(int view, int sketch, int box);

  // Occurrence names in use, without letter case, and where each id stands; rebuilt when the
  // occurrences changed behind the index's back.
  bool NameTaken(const QString& name, int exceptId);
  int IndexOf(int id);
  void Changed() { indexed_ = -1; }
  // An occurrence put at the end of the document's: indexed alone when the index held all the
  // others, so that placing thousands of components does not index them all again each time.
  void Appended();
  void Renamed(const QString& from, const QString& to);

  AiOccurrenceList occurrences;
  AiSheetList sheets;
  AiSelection selection;

 private:
  void Reindex();
  AiDocument* doc_;
  std::map<int, std::unique_ptr<AiOccurrenceRef>> occurrenceRefs_;
  std::map<int, std::unique_ptr<AiViewRef>> viewRefs_;
  std::map<int, std::unique_ptr<AiSheetRef>> sheetRefs_;
  std::map<std::pair<int, int>, std::unique_ptr<AiViewSketchRef>> sketchRefs_;
  std::map<std::tuple<int, int, int>, std::unique_ptr<AiTextBoxRef>> boxRefs_;
  QHash<QString, int> names_;  // lower-case name -> how many occurrences carry it
  QHash<int, int> positions_;  // id -> index in the document's occurrences
  long long indexed_ = -1;     // the occurrences' count and last id when indexed
};
