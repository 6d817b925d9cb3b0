#pragma once
// Registration of the preview components at every start: the preview type library is copied
// into the system folder when it is missing there and registered; the two thumbnail libraries
// are registered where they are, in the program folder. The registration tool runs as a
// separate process that nobody waits for.

#include <QString>
#include <QStringList>

// The system folder: the Windows folder and "System32", with a trailing separator.
QString SystemFolder();
// The registration tool in the system folder.
QString RegistrationToolPath();

// The preview type library, and the thumbnail libraries in the order they are registered.
inline const QString kPreviewTypeLibrary = QStringLiteral("IVBExtractImageLib.tlb");
inline const QStringList kThumbnailLibraries = {QStringLiteral("Quillmark.dll"),
                                                QStringLiteral("Brevotan.dll")};

// Copies the preview type library into the system folder when it is missing there and starts
// its registration. False, after the message "Недоступен файл <path>", when the registration
// tool or the type library (in neither folder) is missing.
bool InstallOCX();

// Starts the registration of the two thumbnail libraries in the program folder. False, after
// the message "Недоступен файл <path>", when the tool or a library is missing.
bool InstallDLL();
