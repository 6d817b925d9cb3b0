#pragma once
// MCAD templates: the five template rows of the export dialog (0 part documents, 1 the board
// assembly, 2 the board drawing, 3 the multilayer board drawing, 4 the assembly drawing), their
// file masks and file-dialog filters per MCAD system (0 Autodesk Inventor, 1 CATIA,
// 2 SolidWorks), what a row remembers of a typed path, and the test the links make before they
// use a template.

#include <QString>

#include "shell/elements.h"

inline constexpr int kTemplateRows = 5;

// The file mask of a row's kind for a system: "*.prtdot", "*.ipt", "*.CATPart" for parts,
// "*.asmdot", "*.iam", "*.CATProduct" for assemblies, "*.drwdot", "*.idw", "*.CATDrawing" for
// drawings (rows 2 to 4); empty for another row or system.
QString TemplateMask(int row, int mcadIndex);

// The path is not empty, matches the mask without regard to letter case, and names an existing
// file.
bool IsTemplateFile(const QString& path, const QString& mask);

// What a row remembers of a path: the drawing rows 2 and 4 the path as typed; rows 0, 1 and 3
// only a path whose file exists, else nothing.
QString RememberedTemplatePath(int row, const QString& path, bool fileExists);

// The file dialog of a row's button: "Выбор шаблона " and the system's name, and the filter of
// the row's kind for the system in the tables' McadTemplateFilter ("Шаблон детали SolidWorks
// (*.prtdot)|*.prtdot").
QString TemplateDialogTitle(int mcadIndex);
QString TemplateDialogFilter(const ElementTables& tables, int row, int mcadIndex);

// The icons of the dialog's first two tabs: "yesmodel" when an element box of rows 0 to 16 is
// checked and the action is neither 5 (notes on a drawing view) nor 6 (mounting views), else
// "nomodel"; "yesdraw" when a drawing, notes or mounting-view box is checked, else "nodraw".
QString ModelTabKey(bool elementChecked, int action);
QString DrawTabKey(bool drawingChecked);
