#pragma once
// The numbered message catalogue and ShowError, through which validation and file
// errors reach the user.
#include "platform/messages.h"

#include <QString>
#include <vector>

namespace lumivia {

inline const QString kErrorTitle = QStringLiteral("V Category Lighting - Data Validation");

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

// Beeps, then shows the message for code (critical icon, OK, the validation title) and
// waits for it to be closed. Never ends the program itself.
void ShowError(MessageService& messages, int code, int number = 0, const QString& text = {});

} // namespace lumivia
