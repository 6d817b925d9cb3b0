#pragma once
// Model previews without pixels: the preview cache of SolidWorks models (a bitmap beside the
// model named after the model's CRC-32), the previews of the other MCAD systems, and FileTitle.
// The windows load what these return into their image controls.

#include <QByteArray>
#include <QString>
#include <optional>

class clsCRC;

// The CRC text of a model file for its cache name: the CRC-32 in upper-case hexadecimal without
// leading zeros, "0" for an empty file, "" for a file that cannot be read.
QString ModelCrcText(clsCRC& crc, const QString& ffnModel);

// The cache bitmap of a model beside it: the model's path as given, "_", the CRC text, ".bmp".
QString PreviewCacheName(const QString& ffnModel, const QString& crcText);

// Deletes the model's own stale caches beside it: files named the model's path, "_", hexadecimal
// digits and ".bmp" (letter case aside), except the current cache. Caches of other files whose
// names start with the model's (a numbered version, a longer name) are not the model's.
void RemoveStaleCaches(const QString& ffnModel, const QString& cache);

// The bitmap to show for a SolidWorks model or drawing, rendering it through the SolidWorks link
// (which is given the program's folder) only when no cache of its present content exists; stale
// caches are deleted on the way. Empty when there is nothing to show. Never fails: every error
// ends in an empty result.
QString PreviewCacheBitmap(clsCRC& crc, const QString& ffnSW, const QString& programFolder);

// The picture the chosen MCAD system gives of a model file: for Autodesk Inventor its stored
// thumbnail, else the file-picture component's picture; for CATIA and SolidWorks the
// sized-preview component's picture at the size in pixels. None when there is none or when no
// system is chosen. Every error ends in none.
std::optional<QByteArray> McadPreviewPicture(const QString& path, qint32 width, qint32 height);

// The file name of a path without its folder and its last extension ("C:\a\b.c.SLDPRT" gives
// "b.c"); "" for "". A name without "." throws std::invalid_argument.
QString FileTitle(const QString& path);
