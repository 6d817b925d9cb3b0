#pragma once
// What every fuzz harness shares: a core application, the platform's test doubles (messages are
// recorded and answered with the default button, no settings file and no window is touched), a
// scratch folder, and the check that stops a run when a property fails.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "platform/doubles.h"

// Sets everything up on the first call; later calls only forget the messages of the last input.
PlatformDoubles& FuzzPlatform();
// The input as bytes.
QByteArray FuzzBytes(const uint8_t* data, size_t size);
// A path in the harness's own scratch folder.
QString FuzzScratchPath(const QString& name);
// Writes the bytes to the path (whole, or the run stops).
void FuzzWriteFile(const QString& path, const QByteArray& bytes);
QByteArray FuzzReadFile(const QString& path);
// Stops the run with the property's description when it does not hold: libFuzzer keeps the input.
void FuzzCheck(bool holds, const char* property);
