#pragma once
// How the stand-in CATIA writes its objects into a document's text and reads them back; shared
// by the files of the stand-in only.

#include <QString>

#include "platform/cad_standin/text_document.h"
#include "platform/catia/ca_standin.h"
#include "platform/catia/ca_standin_shapes.h"

namespace ca_standin {

// A number in the C locale with full precision.
QString Num(double v);
// Raises AutomationError with the description.
[[noreturn]] void Refuse(const QString& what);
// The constraints of a sketch (owner its name) or of a product (owner "").
void WriteConstraints(TextDocument& text, const CaConstraints* cs, const QString& owner);
void ReadConstraints(const TextDocument& text, CaConstraints* cs, const QString& owner);

}  // namespace ca_standin
