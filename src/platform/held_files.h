#pragma once
// Files that an outside program holds open, as the stand-in servers of MCAD programs hold the
// documents they have open. As on Windows, a held file cannot be deleted: every file remover
// refuses it until the program lets go.

#include <QString>

// The path as the registry compares it (absolute, clean, "/" separators).
QString HeldFileKey(const QString& path);
// Counts one more hold on the file; Release takes one away.
void HoldFile(const QString& path);
void ReleaseFile(const QString& path);
bool IsFileHeld(const QString& path);
// An existing file without write permission for its owner: as on Windows, it cannot be deleted
// or replaced, whoever runs the program (the permission bits, not access(): root may write
// anything).
bool IsWriteProtected(const QString& path);
