#pragma once
// SolidWorks automation for assemblies and configurations, as the link uses it: part files
// inserted into an assembly as components, their renaming and floating, mates between named
// entities, rebuilds, closing documents, the application's own preference toggles and the
// configurations of a document. A document answers to these interfaces besides ISwModelDoc
// (dynamic_cast); the application answers to ISwDocumentsApp besides ISldWorks.

#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/solidworks/sw_automation.h"

class ISwConfiguration : public virtual ISwObject {
 public:
  virtual QString Name() = 0;
  // Raises AutomationError when another configuration has the name.
  virtual void SetName(const QString& name) = 0;
  // The configuration it was derived from; nullptr for a top-level one.
  virtual ISwConfiguration* GetParent() = 0;
};

class ISwConfigurationManager : public virtual ISwObject {
 public:
  virtual ISwConfiguration* ActiveConfiguration() = 0;
  // A configuration derived from the parent (by name); nullptr when the name is taken or the
  // parent is not there.
  virtual ISwConfiguration* AddConfiguration(const QString& name, const QString& comment,
                                             const QString& alternateName, int options,
                                             const QString& parentName, const QString& description,
                                             bool rebuild) = 0;
};

// The configurations of a part or an assembly, rebuilds and suppression.
class ISwModelDocConfigurations : public virtual ISwObject {
 public:
  virtual ISwConfiguration* GetConfigurationByName(const QString& name) = 0;
  virtual ISwConfiguration* GetActiveConfiguration() = 0;
  virtual QStringList GetConfigurationNames() = 0;
  // Makes the configuration active; false when there is none of the name.
  virtual bool ShowConfiguration2(const QString& name) = 0;
  // False for the active configuration or a name not there; derived ones go with their parent.
  virtual bool DeleteConfiguration2(const QString& name) = 0;
  // A top-level configuration; nullptr when the name is taken.
  virtual ISwConfiguration* AddConfiguration3(const QString& name, const QString& comment,
                                              const QString& alternateName, int options) = 0;
  virtual ISwConfigurationManager* ConfigurationManager() = 0;
  // Deletes what is selected (configurations other than the active one, components, mates).
  virtual bool DeleteSelection(bool confirm) = 0;
  // Suppresses the selected components in the active configuration.
  virtual void EditSuppress2() = 0;
  virtual bool EditRebuild3() = 0;
};

// A part or assembly placed in an assembly. Its name is the instance name: the file's base name
// (or the name given) and the instance number, "Board-1".
class ISwComponent : public virtual ISwObject {
 public:
  virtual QString Name2() = 0;
  // Gives the component a new base name; its instance number stays. Raises AutomationError when
  // another component has the resulting name.
  virtual void SetName2(const QString& name) = 0;
  virtual bool Select2(bool append, int mark) = 0;
  // Shows or hides the component.
  virtual void SetVisible(bool visible) = 0;
  virtual QString GetPathName() = 0;
};

class ISwAssemblyDoc : public virtual ISwObject {
 public:
  // Inserts the part or assembly file (an open document of the path is taken as it is in memory)
  // at the point (metres); nullptr when there is no such file or this is no assembly.
  virtual ISwComponent* AddComponent4(const QString& path, const QString& configuration, double x,
                                      double y, double z) = 0;
  // Floats the selected components.
  virtual void UnfixComponent() = 0;
  // A mate of the selected entities (type 0 coincident planes, 20 coincident points); nullptr and
  // an error status other than 1 when the selection does not fit.
  virtual ISwFeature* AddMate2(int mateType, int align, bool flip, double distance,
                               double distanceUpper, double distanceLower, double gearNumerator,
                               double gearDenominator, double angle, double angleUpper,
                               double angleLower, long& errorStatus) = 0;
  virtual QVector<ISwComponent*> GetComponents(bool topLevelOnly) = 0;
};

class ISwDocumentsApp : public virtual ISwObject {
 public:
  // Closes the open document of that path or title (unsaved changes are dropped).
  virtual void CloseDoc(const QString& name) = 0;
  // Every open document, hidden ones included.
  virtual QVector<ISwModelDoc*> GetDocuments() = 0;
  virtual bool GetUserPreferenceToggle(int preference) = 0;
  virtual void SetUserPreferenceToggle(int preference, bool on) = 0;
};
