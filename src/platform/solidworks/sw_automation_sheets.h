#pragma once
// SolidWorks automation for a drawing's sheets and views as the drawings and mounting views of
// the SolidWorks link use them: views projected from the selected view, sheets set up and added,
// the selected objects with their kinds, views copied and pasted through SolidWorks' own
// clipboard, and the selection deleted. A document answers to ISwDrawingSheets and a sheet to
// ISwSheetProperties besides their other interfaces (dynamic_cast). Lengths are metres.

#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/solidworks/sw_automation.h"
#include "platform/solidworks/sw_automation_drawing.h"

// Selection kinds as SolidWorks numbers them.
namespace SwSelType {
constexpr int DrawingView = 12;
constexpr int Sheet = 13;
constexpr int Note = 15;
}  // namespace SwSelType

// What DeleteSelection2 deletes with the selected features: the sketches a feature absorbed, the
// features grown from a selected sketch.
namespace SwDeleteOption {
constexpr int Absorbed = 1;
constexpr int Children = 2;
}  // namespace SwDeleteOption

class ISwSheetProperties : public virtual ISwObject {
 public:
  // Paper size, template kind, scale numerator and denominator, first-angle projection (1/0),
  // width, height: seven values.
  virtual QVector<double> GetProperties() = 0;
};

class ISwDrawingSheets : public virtual ISwObject {
 public:
  // A view projected from the selected drawing view, placed at the sheet point; nullptr when no
  // drawing view is selected.
  virtual ISwView* CreateUnfoldedViewAt3(double x, double y, double z, bool notAligned) = 0;
  // Sets the named sheet up: paper size (12 user-defined), template kind (13 no template sheet),
  // scale, projection, template name, size and the view whose properties it shows. False when
  // there is no sheet of the name or the size is not a size.
  virtual bool SetupSheet4(const QString& name, int paperSize, int templateIn, double scale1,
                           double scale2, bool firstAngle, const QString& templateName,
                           double width, double height, const QString& propertyViewName) = 0;
  // Adds a sheet after the last one as SetupSheet4 sets it up (an empty name: the next free
  // one); the new sheet is not activated. False when it cannot be added.
  virtual bool NewSheet3(const QString& name, int paperSize, int templateIn, double scale1,
                         double scale2, bool firstAngle, const QString& templateName, double width,
                         double height, const QString& propertyViewName) = 0;
  // The sheet of the name; nullptr when there is none.
  virtual ISwSheet* Sheet(const QString& name) = 0;
  // The names of the sheets in their order.
  virtual QStringList GetSheetNames() = 0;
  // The kind (SwSelType) of the selected object at index (1 = first) among those of the mark
  // (-1: any mark); 0 when there is none.
  virtual int GetSelectedObjectType3(int index, int mark) = 0;
  virtual int GetSelectedObjectCount2(int mark) = 0;
  // Copies the selected drawing views to SolidWorks' clipboard; pastes what it holds onto the
  // selected sheet of the active drawing (new views after the sheet's last).
  virtual void EditCopy() = 0;
  virtual void Paste() = 0;
  // Deletes the selected drawing views (their notes go with them) and notes; in a part or an
  // assembly the selected sketches and features (options: SwDeleteOption). False when nothing
  // was deleted.
  virtual bool DeleteSelection2(int options) = 0;
};
