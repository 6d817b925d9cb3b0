#pragma once
// The two preview components the program registers on this platform. Both draw the top view of
// a STEP model as the stand-in servers draw their own documents, read by the program's STEP
// reader (StepTopView): the file-picture component at the size of an Inventor thumbnail, the
// sized-preview component at the size asked for. They read no other format: any other file,
// a STEP file that cannot be read, or no reader installed give no picture.

#include "platform/preview_components.h"

class TopViewPreviewComponents : public IPreviewComponents {
 public:
  std::unique_ptr<IFilePictureComponent> NewFilePicture() override;
  std::unique_ptr<ISizedPreviewComponent> NewSizedPreview() override;
};
