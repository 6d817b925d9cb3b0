#pragma once
// How the model's procedures with their own error handler report a failure: the procedure's
// name, ":" and the description, shown with the exclamation icon.

#include <QString>
#include <exception>

void ReportModelError(const QString& procedure, const std::exception& e);
