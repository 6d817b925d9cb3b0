#pragma once
// Draws a top-view scene of a stand-in MCAD server (platform/cad_standin/top_view_scene.h): each
// area in its colour, darker the lower its top (or, without a colour, in a colour for its height),
// higher material over lower, cut-away places open to the background, outlines edged darker.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/cad_standin/top_view_scene.h"

// The scene fitted into an image of the given size (Y up), with a margin around it.
QImage RenderTopView(const TopViewScene& scene, QSize size = QSize(800, 600));
// Renders and writes a PNG; false when the file cannot be written.
bool WriteTopViewPng(const TopViewScene& scene, const QString& path, QSize size = QSize(800, 600));
// Renders and encodes a PNG, as a stored preview picture.
QByteArray TopViewPngBytes(const TopViewScene& scene, QSize size);
// The same as a Windows bitmap file, as SolidWorks saves a window's picture.
QByteArray TopViewBmpBytes(const TopViewScene& scene, QSize size);
