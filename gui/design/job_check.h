#pragma once
// Calculate's validation and storing, as plain functions over a form's field texts: the
// checks in their fixed order with the message number and the field that failed, the
// globals they set on the way, and the storing of an accepted job.
#include "app_state.h"
#include "job_fields.h"
#include "platform/messages.h"

namespace lumivia {

struct JobCheck {
    int Code = 0;                     // message number; 0 when every check passed
    JobField Field = JobField::None;  // where the form puts the focus
    QString Accepts{};                // what the field takes ("1 to 60 m"); empty when passed
    bool Passed() const { return Code == 0; }
};

// The line the form adds under a failed check's message: the field's caption and what it
// takes ("Mounting Height: 1 to 60 m"); empty when the check passed or names no field.
QString JobCheckHint(const JobCheck& check);

// The message a failed check shows: its catalogue text, then the hint after a blank line.
Notice JobCheckNotice(const JobCheck& check);

// Runs the checks of the country's form in order and stops at the first failure. A number
// field must hold one plain number filling it (a lane count a whole one); any other text
// is refused with 16 on that field. Text fields are first rewritten as " " + their
// trimmed text, and some checks rewrite a field (an unused median becomes " ", an unused
// second-row overhang " 0"): `fields` holds what the form shows afterwards. Some globals are set on the way and keep their values
// when a later check fails: JobArrangement, JobSpacingFrom, JobMedianWidth (before its
// range test), JobOverhang2 (0 without a second row), JobSpacingUpto and JobSpacingStep.
// `legacyEngine` 1 allows carriageways up to 36 m instead of 25 m.
JobCheck CheckJobFields(JobFormFields& fields, JobState& job, JobCountry country, int legacyEngine);

// Stores an accepted job's fields into the job globals (traffic flow, name padded to 71
// characters, category, road surface, heights, widths, lanes, outreach texts, local limits).
void StoreJobFields(const JobFormFields& fields, JobState& job, JobCountry country);

// After CheckJobFields has passed: the form's local limits against the category it shows.
// Empty when each is at least as strict as the category's; otherwise why not, naming the
// limit and the category's value (the form shows it and puts the focus on its Local
// limits... button, JobField::LocalLimits).
QString CheckJobLimits(const JobFormFields& fields, JobCountry country);

// Writes the saved-inputs file (FileNames(4)) and the outreach file, each replacing the
// old one. False when either could not be written.
bool SaveJobInputs(const AppState& state);

} // namespace lumivia
