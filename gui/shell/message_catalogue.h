#pragma once
// The numbered message catalogue and ShowError, through which validation and file
// errors reach the user.
#include "platform/messages.h"

#include <QString>
#include <vector>

namespace lumivia {

inline const QString kErrorTitle = QStringLiteral("V Category Lighting - Data Validation");

// The numbers of the catalogue's messages, named by what each says.
enum CatalogueMessage : int {
    kMsgFileNotFound = 1,                  // "Cannot find file '<text>'"
    kMsgProgramTerminated = 2,             // after an earlier error the program cannot go on
    kMsgTooManyLuminaires = 3,             // "Maximum no. of luminaires (<n>) exceeded"
    kMsgLuminaireNotFound = 5,             // no luminaire of the code in the library
    kMsgCodeInUseChooseAnother = 6,        // a new code already in use: asked again
    kMsgManufacturerChangeNotAllowed = 7,  // a new code of another manufacturer
    kMsgFieldEmpty = 8,
    kMsgLuminaireCodeInvalid = 11,         // a new code outside 1001-9999
    kMsgLuminaireCodeInUse = 12,
    kMsgLibraryFull = 14,
    kMsgFileNotFoundCannotContinue = 15,
    kMsgInvalidFieldData = 16,
    kMsgOnlyFirstUsed = 22,                // "FIRST <n> ONLY USED"
    kMsgNotCieFormat = 28,
    kMsgNoRadiusAdjustment = 31,
    kMsgSmallRadiusUseIlluminance = 34,
    kMsgFluxOutOfRange = 35,
    kMsgMaintFactorTooLow = 36,
    kMsgUpcastOutOfRange = 37,
    kMsgManufacturerNameBlank = 39,
    kMsgCodeOutsideManufacturerRange = 40,
    kMsgSpacingIncrementMisused = 41,
    kMsgTooManyCalculations = 42,
    kMsgInvalidTransferFile = 44,          // an import path not ending in SLINDEX.DAT
    kMsgInvalidManufacturer = 45,
    kMsgNoIpRating = 50,
    kMsgIp5xMaintFactorTooHigh = 51,
    kMsgIp6xMaintFactorTooHigh = 52,
    kMsgNoLightSource = 53,
    kMsgTooFewMultiFiles = 55,
    kMsgTooManyMultiFiles = 56,
    kMsgNoTrafficFlow = 57,
    kMsgTwoWayOnDualCarriageway = 58,
    kMsgCarriagewayTooWide = 59,
    kMsgTooManyOneWayLanes = 60,
    kMsgTwoWayLanesUneven = 61,
};

// What the caller's arguments contribute to a catalogue message.
enum class MessageArgument { None, SignedNumber, PlainNumber, Text };

struct CatalogueEntry {
    int code;
    const char* before;     // text before the argument (the whole text when there is none)
    MessageArgument argument;
    const char* after;      // text after the argument
};

const std::vector<CatalogueEntry>& MessageCatalogue();

// The text ShowError shows for a code; codes outside the catalogue give
// "UNKNOWN ERROR CODE - " and the code's signed text.
QString ErrorMessageText(int code, int number, const QString& text);

// The message for code as ShowError shows it: a beep, then the text under the critical
// icon and the validation title.
Notice ErrorNotice(int code, int number = 0, const QString& text = {});

// Beeps, then shows the message for code (critical icon, OK, the validation title) and
// waits for it to be closed. Never ends the program itself.
void ShowError(MessageService& messages, int code, int number = 0, const QString& text = {});

} // namespace lumivia
