/*
 * Keeps the numbered user messages in one table and builds the final text from it.
 * ErrorMessageText finds the entry for a code and puts the caller's number or text between its two
 * halves. ErrorNotice adds the title, icon and beep, and ShowError passes the finished notice to
 * the message service.
 */
#include "message_catalogue.h"

#include "format_right.h"

namespace lumivia {

// The table is built on the first call and lives until the program ends, so the reference may be
// kept. A new message needs an entry here as well as its number in CatalogueMessage; without the
// entry its code is reported as unknown.
const std::vector<CatalogueEntry>& MessageCatalogue()
{
    using A = MessageArgument;
    // Each entry holds the code, the text before the argument, the kind of argument and the text
    // after it. The halves are read as Latin-1, so they must not contain characters outside it.
    static const std::vector<CatalogueEntry> catalogue{
        {kMsgFileNotFound, "Cannot find file '", A::Text, "'"},
        {kMsgProgramTerminated, "PROGRAM TERMINATED DUE TO PREVIOUS ERROR/S", A::None, ""},
        {kMsgTooManyLuminaires, "Maximum no. of luminaires (", A::PlainNumber, ") exceeded"},
        {kMsgLuminaireNotFound, "Cannot find luminaire socde no.", A::SignedNumber, ""},
        {kMsgCodeInUseChooseAnother, "Luminaire code no.", A::SignedNumber, " already in use, select another"},
        {kMsgManufacturerChangeNotAllowed,
         "MANUFACTURER NAME CHANGE NOT ALLOWED (i.e. First digit of Code no. not same)", A::None, ""},
        {kMsgFieldEmpty, "Field is empty, must contain data", A::None, ""},
        {kMsgLuminaireCodeInvalid, "LUMINAIRE CODE NO.", A::SignedNumber, " INVALID"},
        {kMsgLuminaireCodeInUse, "LUMINAIRE CODE NO.", A::SignedNumber, " ALREADY IN USE"},
        {kMsgLibraryFull, "NO ROOM IN LIBRARY FOR LUMINAIRE NO.", A::SignedNumber, ""},
        {kMsgFileNotFoundCannotContinue, "FILE '", A::Text, "' NOT FOUND, CANNOT CONTINUE"},
        {kMsgInvalidFieldData, "Invalid data input in field", A::None, ""},
        {kMsgOnlyFirstUsed, "FIRST", A::SignedNumber, " ONLY USED"},
        {kMsgNotCieFormat, "DATA NOT IN CIE STANDARD FORMAT OR INVALID CHARACTER FOUND", A::None, ""},
        {kMsgNoRadiusAdjustment, "NO adjustment applicable to this radius", A::None, ""},
        {kMsgSmallRadiusUseIlluminance, "Use Illuminance design for this small radius", A::None, ""},
        {kMsgFluxOutOfRange, "Flux range is between 1 to 1000 Kilolumens.", A::None, ""},
        {kMsgMaintFactorTooLow, "Maintenance factor must be greater than 0.1", A::None, ""},
        {kMsgUpcastOutOfRange, "Upcast angle must be between 0 and 45 degrees.", A::None, ""},
        {kMsgManufacturerNameBlank, "Manufacturer name field cannot be blank", A::None, ""},
        {kMsgCodeOutsideManufacturerRange, "Luminaire code no. not valid for selected Manufacturer", A::None, ""},
        {kMsgSpacingIncrementMisused, "Maximum Spacing & Increment field used incorrectly", A::None, ""},
        {kMsgTooManyCalculations, "NO more than 99 separate calculations can be done", A::None, ""},
        {kMsgInvalidTransferFile, "Invalid Import/Export file selected, try again", A::None, ""},
        {kMsgInvalidManufacturer, "Invalid Manufacturer name", A::None, ""},
        {kMsgNoIpRating, "An IP Rating has not been selected for the luminaire.", A::None, ""},
        {kMsgIp5xMaintFactorTooHigh, "Maintenance Factor for an IP5x luminaire must be less than or equal to 0.7.",
         A::None, ""},
        {kMsgIp6xMaintFactorTooHigh, "Maintenance Factor for an IP6x luminaire must be less than or equal to 0.8.",
         A::None, ""},
        {kMsgNoLightSource, "Select a Light Source corresponding to that used in the luminaire.", A::None, ""},
        {kMsgTooFewMultiFiles,
         "You must select more than one file to process in 'Multi File Mode'.\n\n"
         "Use the 'Shift' or 'Ctrl' key plus the Mouse to highlight all required files.",
         A::None, ""},
        {kMsgTooManyMultiFiles, "Too many files have been selected (maximum of 200), choose again.", A::None, ""},
        {kMsgNoTrafficFlow, "You must select a Traffic Flow - either One way or Two way traffic on the carriageway.",
         A::None, ""},
        {kMsgTwoWayOnDualCarriageway,
         "Cannot have 'Two Way' traffic on a 'Dual Carriageway' road, select 'One Way'.", A::None, ""},
        {kMsgCarriagewayTooWide,
         "Product of No. of Lanes & Lane Width cannot be greater than 25 metres "
         "(35 metres in some cases).",
         A::None, ""},
        {kMsgTooManyOneWayLanes, "For 'One Way' carriageway only up to 5 lanes can be selected.", A::None, ""},
        {kMsgTwoWayLanesUneven,
         "For 'Two Way' carriageway only 2, 4, 6, 8 or 10 lanes can be selected "
         "(ie. same no. on either side of centre line).",
         A::None, ""},
    };
    return catalogue;
}

// Builds the text without showing anything. For code 3 and number 200 it joins "Maximum no. of
// luminaires (", the plain text of 200 and ") exceeded"; for code 1 and text "a.cie" the result is
// "Cannot find file 'a.cie'".
QString ErrorMessageText(int code, int number, const QString& text)
{
    // The codes have gaps, such as the missing 4, so an entry is found by comparing codes and not
    // by its position. The first match wins, so a code must not appear twice.
    for (const CatalogueEntry& entry : MessageCatalogue()) {
        if (entry.code != code)
            continue;
        QString message = QString::fromLatin1(entry.before);
        // The entry decides which argument is used, and the other is ignored. A number passed for
        // a message of kind Text therefore never shows. No blank is added between the parts:
        // spacing comes from the stored halves and the number functions.
        switch (entry.argument) {
        case MessageArgument::None: break;
        case MessageArgument::SignedNumber: message += SignedText(number); break;
        case MessageArgument::PlainNumber: message += PlainText(number); break;
        case MessageArgument::Text: message += text; break;
        }
        return message + QString::fromLatin1(entry.after);
    }
    // Number and text are dropped here; only the code itself is reported.
    return QStringLiteral("UNKNOWN ERROR CODE - ") + SignedText(code);
}

Notice ErrorNotice(int code, int number, const QString& text)
{
    // Designated initialisers must follow the order in which Notice declares its members.
    return {.title = kErrorTitle, .icon = MessageIcon::Critical, .text = ErrorMessageText(code, number, text),
            .beep = true};
}

// Callers that want to hand the message on instead of showing it at once can use ErrorNotice
// directly.
void ShowError(MessageService& messages, int code, int number, const QString& text)
{
    messages.Show(ErrorNotice(code, number, text));
}

} // namespace lumivia
