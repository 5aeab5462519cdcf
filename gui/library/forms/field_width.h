#pragma once
// Fields that show their value after one leading blank: the blank needs a character of
// its own beside the value's full width.
class QLineEdit;

namespace lumivia {

// Lets the field hold the blank and `width` characters, and no more than `width` besides
// the blanks around them, so that neither a value shown nor one typed is cut.
void HoldValueAfterBlank(QLineEdit& field, int width);

} // namespace lumivia
