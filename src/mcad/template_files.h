#pragma once
// Template files of the MCAD programs as the export's choices name them.

#include <QString>

// True when the path is not empty, fits the mask ("*.prtdot", "*.asmdot", "*.drwdot", letter
// case ignored) and the file exists.
bool IsTemplateFile(const QString& path, const QString& mask);
