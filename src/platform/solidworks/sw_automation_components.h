#pragma once
// SolidWorks automation for the components of a board assembly, as the link uses it: many files
// inserted with their transforms in one request, the top-level components counted, fixing the
// selected ones, feature-tree folders made from the selection and components moved into them,
// a full rebuild, a component's placement transform read and set through the math utility, and
// its late-bound properties ("ComponentReference", "ExcludeFromBOM"). A document answers to
// ISwAssemblyComponents and ISwFolderManager besides ISwModelDoc, a component to
// ISwComponentPlacement besides ISwComponent (dynamic_cast); the math utility
// (sw_automation_drawing.h) makes transforms.
//
// A transform is 16 values: the images of the model's X, Y and Z axes (0..2, 3..5, 6..8), the
// translation in metres (9..11), the scale (12) and three unused values.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "platform/solidworks/sw_automation.h"
#include "platform/solidworks/sw_automation_assembly.h"
#include "platform/solidworks/sw_automation_drawing.h"

class ISwMathTransform : public virtual ISwObject {
 public:
  virtual QVector<double> ArrayData() = 0;
};

class ISwComponentPlacement : public virtual ISwObject {
 public:
  // The component's transform in the assembly.
  virtual ISwMathTransform* Transform2() = 0;
  // Moves the component; false for no transform.
  virtual bool SetTransform2(ISwMathTransform* transform) = 0;
  // Late-bound properties by name; an unknown name raises AutomationError, as a late-bound call
  // of a member the object lacks does.
  virtual QVariant GetProperty(const QString& name) = 0;
  virtual void SetProperty(const QString& name, const QVariant& value) = 0;
};

class ISwAssemblyComponents : public virtual ISwObject {
 public:
  // Inserts the files in one request, each with its 16 transform values (16·i + k) and its
  // configuration (may be empty). The new components in the order of the paths; empty (nothing
  // inserted) when the counts do not fit or a file cannot be inserted.
  virtual QVector<ISwComponent*> AddComponents3(const QStringList& paths,
                                                const QVector<double>& transforms,
                                                const QStringList& configurations) = 0;
  virtual int GetComponentCount(bool topLevelOnly) = 0;
  // Fixes the selected components where they stand.
  virtual void FixComponent() = 0;
  // Moves the components into the folder (where 3: at its end); false when one is not there.
  virtual bool ReorderComponents(const QVector<ISwComponent*>& components, ISwFeature* folder,
                                 int where) = 0;
  virtual bool ForceRebuild3(bool topOnly) = 0;
};

class ISwFolderManager : public virtual ISwObject {
 public:
  // A feature-tree folder holding the selected components (type 2), left selected; nullptr when
  // it cannot be made.
  virtual ISwFeature* InsertFeatureTreeFolder2(int type) = 0;
};
