#pragma once
// Pieces of the stand-in SolidWorks shared by its assembly files: component handles, transform
// objects, the late-bound properties of a component and the folders that hold components.

#include <QString>
#include <QVariant>
#include <array>
#include <memory>

#include "platform/solidworks/sw_standin.h"

// Keeps an automation object handed out as long as the server runs.
void KeepSwHandle(std::unique_ptr<ISwObject> handle);
// The automation object of a document's component (by its id), kept as long as the server.
ISwComponent* SwComponentHandle(SwDocument* doc, int id);
// A transform object holding the 16 values.
ISwMathTransform* NewSwTransform(const std::array<double, 16>& values);
// Puts the transform's values into the component; false for no transform.
bool SetComponentTransform(SwComponent& component, ISwMathTransform* transform);
// "ComponentReference", "ExcludeFromBOM" and "Name2"; any other name raises AutomationError.
QVariant ComponentProperty(const SwComponent& component, const QString& name);
void SetComponentProperty(SwComponent& component, const QString& name, const QVariant& value);
// A renamed component keeps its place in its folder.
void RenameFolderMember(SwDocument& doc, const QString& oldName, const QString& newName);
