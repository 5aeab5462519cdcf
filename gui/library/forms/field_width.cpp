/*
 * Limits a line edit by its raw length and by its length without outer blanks.
 */
#include "forms/field_width.h"

#include <QLineEdit>
#include <QValidator>

namespace lumivia {

namespace {

class TrimmedWidthValidator : public QValidator {
public:
    TrimmedWidthValidator(int width, QObject* parent) : QValidator(parent), width_(width) {}

    State validate(QString& input, int&) const override
    {
        return input.trimmed().size() <= width_ ? Acceptable : Invalid;
    }

private:
    int width_;
};

} // namespace

void HoldValueAfterBlank(QLineEdit& field, int width)
{
    // With width 10, a blank plus ten characters fits; the validator refuses eleven without one.
    field.setMaxLength(width + 1);
    field.setValidator(new TrimmedWidthValidator(width, &field));
}

} // namespace lumivia
