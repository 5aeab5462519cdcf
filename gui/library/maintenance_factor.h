#pragma once
// The maintenance factor calculator: the luminaire maintenance factor of AS/NZS
// 1158.3.1:2005 Table F1 by cleaning interval, pollution category and IP rating, times the
// lamp lumen maintenance factor the user types.
#include "platform/messages.h"

#include <QString>
#include <QStringList>

namespace lumivia {

QStringList CleaningIntervals();    // "12 months" ... "48 months"
QStringList PollutionCategories();  // "High", "Medium", "Low"

// What is chosen; -1 (0 for the IP rating) when nothing is.
struct MaintFactorChoice {
    int interval = -1;     // index into CleaningIntervals
    int pollution = -1;    // index into PollutionCategories
    int ipRating = 0;      // 5 or 6
};

// The burning hours of an interval: 4200 a year ("4200" ... "16800"); empty for none.
QString BurningHoursText(int interval);

// The table value for the choice, or -1 when any of the three is not chosen.
float CalcLumMaintenance(const MaintFactorChoice& choice);

// The LMF label: "0" and the value without its leading zero ("0.89").
QString LmfLabelText(float lmf);

// The MF label: LMF x LLMF with at most two decimals ("0.69") when LMF > 0 and the LLMF
// is one complete number with 0 < LLMF <= 1; otherwise a single blank.
QString MfLabelText(const QString& lmfLabel, const QString& llmfText);

// Accept: a typed LLMF that is no number from above 0 to 1 is named first; then the value
// of the MF label against the limit of the IP rating (5: 0.7, other: 0.8) and above 0.01.
// False with the warning the dialog shows when it fails; otherwise sets `maintFactor`.
Reported<bool> AcceptMaintFactor(const QString& mfLabel, const QString& llmfText, int ipRating, float& maintFactor);

} // namespace lumivia
