#pragma once
// The library window's creation commands below the window: empty part files for component types
// in the central model library, and mounting-view drawings of models, made through the
// SolidWorks link whatever MCAD system the library is set to.

#include <QString>
#include <QStringList>

class IModelCreationLink;

// The creation link of the program (SolidWorks); none while there is no link.
IModelCreationLink* ModelCreationLink();

// The model path of a type: central folder "/" name "/" name ".sldprt", the name being the type
// made safe for file names. Empty when the central folder is not set.
QString CreationModelPath(const QString& centralFolder, const QString& typeName);

// "Создать модель выделенного компонента" for the type of that name: true when a part was
// created (the library is then rescanned). Without a central folder the user is told and nothing
// is made.
bool CreateTypeModel(const QString& centralFolder, const QString& typeName);

// "Создать недостающие модели компонентов" over the types in tree order: one call per type.
// Returns the count created (above 0 the library is to be rescanned, then CreatedModelsMessage
// shown), or -1 when the central folder is not set (the user has been told).
int CreateMissingModels(const QString& centralFolder, const QStringList& typeNames);
QString CreatedModelsMessage(int created);

// The message after the batch of mounting views.
QString MountingViewsMessage(int created);
