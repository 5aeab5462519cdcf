#include "message_catalogue.h"

#include "format_right.h"

namespace lumivia {

const std::vector<CatalogueEntry>& MessageCatalogue()
{
    using A = MessageArgument;
    static const std::vector<CatalogueEntry> catalogue{
        {1, "Cannot find file '", A::Text, "'"},
        {2, "PROGRAM TERMINATED DUE TO PREVIOUS ERROR/S", A::None, ""},
        {3, "Maximum no. of luminaires (", A::PlainNumber, ") exceeded"},
        {5, "Cannot find luminaire socde no.", A::SignedNumber, ""},
        {6, "Luminaire code no.", A::SignedNumber, " already in use, select another"},
        {7, "MANUFACTURER NAME CHANGE NOT ALLOWED (i.e. First digit of Code no. not same)", A::None, ""},
        {8, "Field is empty, must contain data", A::None, ""},
        {11, "LUMINAIRE CODE NO.", A::SignedNumber, " INVALID"},
        {12, "LUMINAIRE CODE NO.", A::SignedNumber, " ALREADY IN USE"},
        {14, "NO ROOM IN LIBRARY FOR LUMINAIRE NO.", A::SignedNumber, ""},
        {15, "FILE '", A::Text, "' NOT FOUND, CANNOT CONTINUE"},
        {16, "Invalid data input in field", A::None, ""},
        {22, "FIRST", A::SignedNumber, " ONLY USED"},
        {28, "DATA NOT IN CIE STANDARD FORMAT OR INVALID CHARACTER FOUND", A::None, ""},
        {31, "NO adjustment applicable to this radius", A::None, ""},
        {34, "Use Illuminance design for this small radius", A::None, ""},
        {35, "Flux range is between 1 to 1000 Kilolumens.", A::None, ""},
        {36, "Maintenance factor must be greater than 0.1", A::None, ""},
        {37, "Upcast angle must be between 0 and 45 degrees.", A::None, ""},
        {39, "Manufacturer name field cannot be blank", A::None, ""},
        {40, "Luminaire code no. not valid for selected Manufacturer", A::None, ""},
        {41, "Maximum Spacing & Increment field used incorrectly", A::None, ""},
        {42, "NO more than 99 separate calculations can be done", A::None, ""},
        {44, "Invalid Import/Export file selected, try again", A::None, ""},
        {45, "Invalid Manufacturer name", A::None, ""},
        {50, "An IP Rating has not been selected for the luminaire.", A::None, ""},
        {51, "Maintenance Factor for an IP5x luminaire must be less than or equal to 0.7.", A::None, ""},
        {52, "Maintenance Factor for an IP6x luminaire must be less than or equal to 0.8.", A::None, ""},
        {53, "Select a Light Source corresponding to that used in the luminaire.", A::None, ""},
        {55, "You must select more than one file to process in 'Multi File Mode'.\n\n"
             "Use the 'Shift' or 'Ctrl' key plus the Mouse to highlight all required files.",
         A::None, ""},
        {56, "Too many files have been selected (maximum of 200), choose again.", A::None, ""},
        {57, "You must select a Traffic Flow - either One way or Two way traffic on the carriageway.",
         A::None, ""},
        {58, "Cannot have 'Two Way' traffic on a 'Dual Carriageway' road, select 'One Way'.", A::None, ""},
        {59, "Product of No. of Lanes & Lane Width cannot be greater than 25 metres "
             "(35 metres in some cases).",
         A::None, ""},
        {60, "For 'One Way' carriageway only up to 5 lanes can be selected.", A::None, ""},
        {61, "For 'Two Way' carriageway only 2, 4, 6, 8 or 10 lanes can be selected "
             "(ie. same no. on either side of centre line).",
         A::None, ""},
    };
    return catalogue;
}

QString ErrorMessageText(int code, int number, const QString& text)
{
    for (const CatalogueEntry& entry : MessageCatalogue()) {
        if (entry.code != code)
            continue;
        QString message = QString::fromLatin1(entry.before);
        switch (entry.argument) {
        case MessageArgument::None: break;
        case MessageArgument::SignedNumber: message += SignedText(number); break;
        case MessageArgument::PlainNumber: message += PlainText(number); break;
        case MessageArgument::Text: message += text; break;
        }
        return message + QString::fromLatin1(entry.after);
    }
    return QStringLiteral("UNKNOWN ERROR CODE - ") + SignedText(code);
}

void ShowError(MessageService& messages, int code, int number, const QString& text)
{
    const QString message = ErrorMessageText(code, number, text);
    messages.Beep();
    messages.ShowMessage(kErrorTitle, MessageIcon::Critical, MessageButtons::Ok, message);
}

} // namespace lumivia
