#pragma once
// Previews of model files in image controls: the picture and, only when there is one, the model's
// path as the control's tool tip (a click on the image opens the file the tool tip names).

#include <QImage>
#include <QString>

class QLabel;
class clsCRC;

// The SolidWorks route: the cached bitmap of the model (rendered by the SolidWorks link when the
// model's present content has none). The library window calls it with its own checksum object.
void ViewPictureBySW(QLabel* oImg, const QString& ffnSW, clsCRC& crc);

// The route of the other MCAD systems: the chosen system's picture of the file at the control's
// size in pixels, else the shell thumbnail. An empty path or a missing file clears the control.
void ShowModelPreview(QLabel* image, const QString& path);

// The shell thumbnail of a file at the desired size in pixels; a null picture when there is
// none. STEP files get none. An error is shown as "GetThumbnail:" and its description.
QImage GetThumbnail(const QString& path, qint32 width, qint32 height);
