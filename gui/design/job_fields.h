#pragma once
// A job form's fields as plain texts and option states, and what the forms show when they
// load from the job globals. The same texts feed the validation, so that a saved job can
// be checked exactly as the form would check it.
#include "app_state.h"

#include <QString>

namespace lumivia {

enum class JobCountry { Australia, NewZealand };

struct JobFormFields {
    QString JobName;
    QString Category;          // list texts; empty when nothing is selected
    QString RoadSurface;       // Australian form only
    QString Arrangement;
    QString MountingHeight;
    QString Spacing;
    QString Upto;
    QString Increment;
    QString CarriagewayWidth;  // Australian form only
    QString LaneWidth;         // New Zealand form only
    QString Lanes;             // New Zealand form only
    QString MedianWidth;
    QString Overhang1;
    QString Overhang2;
    QString Outreach1;
    QString Outreach2;
    bool OneWay = false;
    bool TwoWay = false;
    LocalLimits Limits;        // what the form's Local limits... holds
};

// The field a check failed on (the form moves the focus there).
enum class JobField {
    None, JobName, Category, RoadSurface, Arrangement, MountingHeight, Spacing, Upto, Increment,
    CarriagewayWidth, LaneWidth, Lanes, MedianWidth, Overhang1, Overhang2, LocalLimits
};

// A number as a job form's field shows it: one leading blank for the sign (a minus when
// negative), no zero before the point (" .75"), and as many digits as it takes to read
// back as the same single.
QString JobFieldText(float value);

// The fields a form shows on load. Out-of-range globals are corrected first, as the form
// does: a category outside 1-5 and (Australia) a road surface outside 0-14 become 3, an
// arrangement not above 0 becomes 3. An arrangement beyond the list selects nothing.
JobFormFields JobFieldsOnLoad(JobState& job, JobCountry country);

// The total-width label of the New Zealand form: lanes times lane width.
QString TotalCarriagewayWidthText(const QString& lanes, const QString& laneWidth);

} // namespace lumivia
