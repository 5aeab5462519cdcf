#pragma once
// A saved job checked the way its job form checks it on Calculate, for front ends that run a
// saved job without showing the form: the fields the form would show, the checks in their
// order, and a plain-words reason for a refusal.
#include "job_check.h"

namespace lumivia {

struct SavedJobCheck {
    JobCheck Check;           // the form's outcome: code and field
    JobFormFields Fields;     // what the form would show after the checks
    JobState Job;             // what Calculate would store and run (valid only when passed)
    QString OutOfRange;       // a saved value its field cannot hold, "Maintenance Factor: 5"
    QString LooserLimit;      // a saved local limit looser than the category's (see CheckJobLimits)
};

// Refuses (code 16, OutOfRange set) a saved value its field cannot hold, which the forms
// would otherwise show and run as another one (see OutOfRangeSavedValue). Then loads the
// saved job into the country's form fields (on a copy: `saved` is left as it is), runs the
// form's checks, then refuses a local limit looser than the category's (code 16, field
// LocalLimits, LooserLimit set) and, when all pass, stores the fields as Calculate does.
SavedJobCheck CheckSavedJob(const LuminaireState& luminaire, const JobState& saved, JobCountry country,
                            int legacyEngine);

// The field of a form in plain words ("Luminaire Spacing", "Lanes per Carriageway").
QString JobFieldName(JobField field);

// Why a saved job is refused: the message text of its code, then the field that failed and
// what it holds, e.g. "Invalid data input in field (Luminaire Spacing: 250)".
QString SavedJobRefusal(const SavedJobCheck& result);

} // namespace lumivia
