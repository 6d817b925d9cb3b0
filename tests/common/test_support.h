#pragma once
// Helpers shared by all test executables. Before every test the test main installs fresh
// platform doubles; a test reaches them through Doubles().

#include <QString>
#include <QStringList>

#include "platform/doubles.h"

// The doubles installed for the running test.
PlatformDoubles& Doubles();

// Folder of the real boards written by other tools, or empty when it is not beside the project.
QString RealDataDir();

// Folder of the project's own small fixtures.
QString TestDataDir();

// The texts of the messages shown so far in the running test, in order.
QStringList ShownMessages();
